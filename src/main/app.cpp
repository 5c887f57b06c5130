// The windowed app. It grows into the screens; for now it says how to reach the command line.
#include <iostream>

int RunApp(int, char**) {
    std::cerr << "cubeharbor: the app is not built yet; see `cubeharbor --help` for the command line\n";
    return 2;
}
