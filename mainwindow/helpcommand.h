// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Hands the help file to the help engine with the given command, on behalf of
// `window`. With no help file it tells the user so, titled with the window's
// caption; a failure on the way is shown with its own description.
void RunHelpCommand(QWidget *window, const QString &helpFile, quint32 command);
