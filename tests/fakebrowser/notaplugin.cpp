// SPDX-License-Identifier: MIT
// A shared library that carries no plugin metadata.
int notABrowserPlugin() {
    return 0;
}
