// cubeharbor-print-service: the local stand-in for the print partner's service (see PrintService.h).
//
//   cubeharbor-print-service [--port N] [--key KEY] [--processing N] [--never-finish] [--delay SECONDS]
//                            [--fault STEP=KIND]...
//
// Prints "listening on http://127.0.0.1:PORT" once it accepts requests and serves until it is stopped
// (Ctrl+C, SIGTERM). --port 0 takes any free port. Without --key (or CUBEHARBOR_PRINT_KEY) any key is
// accepted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "PrintService.h"

namespace {

constexpr const char* kUsage =
    "usage: cubeharbor-print-service [--port N] [--key KEY] [--processing N] [--never-finish]\n"
    "                                [--delay SECONDS] [--fault STEP=KIND]...\n"
    "  STEP: upload, status, price, thumbnail; KIND: 500, garbage, wrong-types, missing-fields, empty\n";

int Usage(const std::string& problem) {
    std::cerr << "cubeharbor-print-service: " << problem << "\n" << kUsage;
    return 2;
}

int Number(const std::string& text, int lowest, int highest) {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size() || value < lowest || value > highest) throw std::invalid_argument(text);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    printservice::Options options;
    if (const char* key = std::getenv("CUBEHARBOR_PRINT_KEY"); key && *key) options.key = key;
    int port = 8089;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view option = argv[i];
            const auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + " needs a value");
                return argv[++i];
            };
            if (option == "--port")
                port = Number(value(), 0, 65535);
            else if (option == "--key")
                options.key = value();
            else if (option == "--processing")
                options.processingAnswers = Number(value(), 0, 1000000);
            else if (option == "--never-finish")
                options.neverFinish = true;
            else if (option == "--delay")
                options.delaySeconds = Number(value(), 0, 3600);
            else if (option == "--fault")
                options.faults.insert(printservice::ParseFault(value()));
            else if (option == "--help" || option == "-h")
                return std::cout << kUsage, 0;
            else
                return Usage("unknown option " + std::string(option));
        }
    } catch (const std::exception& error) {
        return Usage(error.what());
    }

    // Stop on SIGINT/SIGTERM: block them here and wait for one after the server has started.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    printservice::PrintService service(options);
    try {
        port = service.Start(port);
    } catch (const std::exception& error) {
        std::cerr << "cubeharbor-print-service: " << error.what() << "\n";
        return 1;
    }
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.Stop();
    return 0;
}
