// Two PNG frames of the same size compared in the page (the browser decodes them): the share of pixels
// where some channel differs by more than `tolerance` (0-255), and the largest difference.
export async function framesDiffer(page, pngA, pngB, tolerance = 16) {
  return page.evaluate(async (a, b, limit) => {
    const pixels = async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = await Promise.all([pixels(a), pixels(b)]);
    if (x.width !== y.width || x.height !== y.height) return { share: 1, largest: 255 };
    let differing = 0;
    let largest = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) most = Math.max(most, Math.abs(x.data[i + c] - y.data[i + c]));
      largest = Math.max(largest, most);
      if (most > limit) ++differing;
    }
    return { share: differing / (x.width * x.height), largest };
  }, pngA, pngB, tolerance);
}
