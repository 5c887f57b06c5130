#include "ServiceCommandLine.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace printservice {
namespace {

int WholeNumber(const std::string& option, const std::string& text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        throw std::invalid_argument(option + " takes a whole number from " + std::to_string(lowest) + " to " +
                                    std::to_string(highest) + ", not \"" + text + "\"");
    return value;
}

double Seconds(const std::string& option, const std::string& text, double highest) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0 || value > highest)
        throw std::invalid_argument(option + " takes seconds from 0 to " +
                                    std::to_string(static_cast<int>(highest)) +
                                    " (fractions too, as 0.5), not \"" + text + "\"");
    return value;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::optional<std::string>& key) {
    CommandLine line;
    if (key && !key->empty()) line.options.key = *key;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--port")
            line.port = WholeNumber(option, value(), 0, 65535);
        else if (option == "--key")
            line.options.key = value();
        else if (option == "--processing")
            line.options.processingAnswers = WholeNumber(option, value(), 0, 1000000);
        else if (option == "--never-finish")
            line.options.neverFinish = true;
        else if (option == "--delay") {
            const std::string& text = value();
            const size_t equals = text.find('=');
            if (equals == std::string::npos)
                line.options.delaySeconds = Seconds(option, text, 3600);
            else
                line.options.stepDelays[ParseStep(text.substr(0, equals))] =
                    Seconds(option, text.substr(equals + 1), 3600);
        } else if (option == "--fault") {
            // STEP=KIND, or STEP=KIND:N for the step's first N answers only.
            const std::string& text = value();
            const size_t colon = text.find(':');
            const auto [step, fault] = ParseFault(text.substr(0, colon));
            line.options.faults[step] = fault;
            if (colon != std::string::npos)
                line.options.faultAnswers[step] = WholeNumber(option, text.substr(colon + 1), 1, 1000000);
        } else if (option == "--help" || option == "-h")
            line.help = true;
        else
            throw std::invalid_argument("unknown option " + option);
    }
    return line;
}

}  // namespace printservice
