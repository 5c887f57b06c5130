// The app in a browser page. The page script (site/page.js) lays out the folders before this runs: the
// data folder "/data" loaded from the browser's storage, the cache "/cache" in memory, the packaged
// assets "/assets" fetched once; it passes them, the language and the size as the app's usual options.
// From here on the app is the desktop's: the same options, scenes and frame loop (which in a page hands
// each frame to the browser and never returns).
int RunApp(int argc, char** argv);

int main(int argc, char** argv) {
    return RunApp(argc, argv);
}
