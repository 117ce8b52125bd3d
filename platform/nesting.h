// SPDX-License-Identifier: MIT
#pragma once

// The objects of a run that serve one at a time (the application object, the
// settings store, the help engine) form a chain: the one made last serves, and
// each remembers the one it hides. These keep that chain whole whatever order
// the objects end in.
namespace platform {

template <class T> void enterChain(T *&innermost, T *self, T *T::*outer) {
    self->*outer = innermost;
    innermost = self;
}

template <class T> void leaveChain(T *&innermost, T *self, T *T::*outer) {
    for (T **link = &innermost; *link; link = &((*link)->*outer)) {
        if (*link == self) {
            *link = self->*outer;
            return;
        }
    }
}

} // namespace platform
