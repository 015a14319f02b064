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

// Copies /data to IndexedDB; the promise settles once a copy that began after the call has ended. One
// copy runs at a time: calls during it are served together by one more copy after it.
Module.lawhPersistWaiting = [];
Module.lawhPersist = () => new Promise((resolve) => {
  Module.lawhPersistWaiting.push(resolve);
  if (!Module.lawhPersisting) Module.lawhCopyData();
});
Module.lawhCopyData = () => {
  const served = Module.lawhPersistWaiting;
  Module.lawhPersistWaiting = [];
  Module.lawhPersisting = true;
  FS.syncfs(false, (error) => {
    Module.lawhPersisting = false;
    if (error) err("lawh: the data could not be stored: " + error);
    served.forEach((resolve) => resolve());
    if (Module.lawhPersistWaiting.length) {
      Module.lawhCopyData();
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
