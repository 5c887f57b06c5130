#pragma once
// Which bridge the share operations take. Exactly one of these is 1.
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#if defined(__ANDROID__)
#define CUBEHARBOR_PLATFORM_ANDROID 1
#define CUBEHARBOR_PLATFORM_IOS 0
#elif defined(__APPLE__) && TARGET_OS_IPHONE
#define CUBEHARBOR_PLATFORM_ANDROID 0
#define CUBEHARBOR_PLATFORM_IOS 1
#else
#define CUBEHARBOR_PLATFORM_ANDROID 0
#define CUBEHARBOR_PLATFORM_IOS 0
#endif
#define CUBEHARBOR_PLATFORM_DESKTOP (!CUBEHARBOR_PLATFORM_ANDROID && !CUBEHARBOR_PLATFORM_IOS)
