/*
 * Checks that a default-constructed LanguageState has language code 1.
 */
#include <gtest/gtest.h>
#include "lang/language.h"
TEST(Smoke, LanguageDefaults) { EXPECT_EQ(LanguageState{}.languageCode, 1); }
