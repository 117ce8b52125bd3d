// SPDX-License-Identifier: MIT
// A library that one stand-in plugin needs and that is never where it looks.
int fakeBrowserDependency() {
    return 1;
}
