#pragma once

// Whether this build runs under AddressSanitizer: gcc says so with __SANITIZE_ADDRESS__, clang only
// through __has_feature. Tests that play the real game for a while ask less of a sanitized build,
// whose frames are several times slower.
#if defined(__SANITIZE_ADDRESS__)
#define QUARN_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARN_TEST_SANITIZED 1
#endif
#endif
#ifndef QUARN_TEST_SANITIZED
#define QUARN_TEST_SANITIZED 0
#endif
