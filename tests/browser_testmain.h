// SPDX-License-Identifier: MIT
#pragma once

// A main for browser tests: like LUMIVAR_TEST_MAIN, and the web engine's
// environment is prepared before the application exists, as the program does.

#include "testmain.h"

#include "browser/engineenvironment.h"

#define LUMIVAR_BROWSER_TEST_MAIN(TestObject)                                                      \
    LUMIVAR_TEST_MAIN_WITH(TestObject, browser::prepareEngineEnvironment())

// Page loads take their time when the whole suite runs in parallel.
#define BROWSER_WAIT(cond) QTRY_VERIFY_WITH_TIMEOUT(cond, 30000)
#define BROWSER_WAIT_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, 30000)
