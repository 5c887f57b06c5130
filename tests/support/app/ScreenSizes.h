#pragma once
// The two screens every look of the app is judged on: a 1280 x 720 window and an upright phone of
// 750 x 1334, for tests parameterised by screen size.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace app::test {

struct ScreenSize {
    int width, height;
};
inline constexpr ScreenSize kLandscape{1280, 720};
inline constexpr ScreenSize kPhone{750, 1334};

inline void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
// "1280x720": the name of a parameterised test's instance.
inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace app::test
