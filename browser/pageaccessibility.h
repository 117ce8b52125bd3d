// SPDX-License-Identifier: MIT
#pragma once

class QWebEngineView;
class QWidget;

namespace browser {

// Makes screen readers read the web-browser control `control` as the page in
// `view`: one document, which claims the keyboard focus only while the view
// has it in the active window, and says so as the focus comes and goes.
void readAsPage(QWidget *control, QWebEngineView *view);

} // namespace browser
