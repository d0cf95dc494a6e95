#pragma once

#include <QLoggingCategory>

// The tool's diagnostic output (stderr); nothing is written to a file.
Q_DECLARE_LOGGING_CATEGORY(lcBrelo)
