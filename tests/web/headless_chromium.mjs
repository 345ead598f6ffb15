// Starts the headless Chromium that the browser tests drive, through
// puppeteer-core, with a profile folder of the caller's.
//   launchChromium(puppeteer, executablePath, userDataDir, extraOptions)
export function launchChromium(puppeteer, executablePath, userDataDir, extraOptions = {}) {
  return puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir,
    // Without the networking switches Chromium keeps calling out, and a
    // closed network refuses it; root needs --no-sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    ...extraOptions,
  });
}
