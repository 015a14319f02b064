// Linked into lawh.js ahead of emscripten's runtime. The app's data folder, /data, is an
// IndexedDB-backed file system: loaded before main() runs, copied back whenever the app says it wrote
// there (device::dataWritten: the settings store's commits, the secrets) and when the page is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("lawh-data");
  FS.syncfs(true, (error) => {
    if (error) err("lawh: the stored data could not be read: " + error);
    removeRunDependency("lawh-data");
  });
  addRunDependency("lawh-storage-estimate");
  Module.lawhMeasureStorage().finally(() => removeRunDependency("lawh-storage-estimate"));
});

// The storage the browser still grants this page, in megabytes (what the app reports as free space).
Module.lawhMeasureStorage = async () => {
  try {
    const { quota, usage } = await navigator.storage.estimate();
    Module.lawhFreeMegabytes = Math.max(0, quota - usage) / (1024 * 1024);
  } catch (e) {
    Module.lawhFreeMegabytes = 0;
  }
};

// One copy to IndexedDB at a time; a request during a copy is served by one more copy after it.
Module.lawhPersist = () => {
  if (Module.lawhPersisting) {
    Module.lawhPersistAgain = true;
    return;
  }
  Module.lawhPersisting = true;
  FS.syncfs(false, (error) => {
    Module.lawhPersisting = false;
    Module.lawhPersistCount = (Module.lawhPersistCount || 0) + 1;
    if (error) err("lawh: the data could not be stored: " + error);
    if (Module.lawhPersistAgain) {
      Module.lawhPersistAgain = false;
      Module.lawhPersist();
    } else {
      Module.lawhMeasureStorage();
    }
  });
};

if (typeof document !== "undefined") {
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && Module.calledRun) Module.lawhPersist();
  });
}
