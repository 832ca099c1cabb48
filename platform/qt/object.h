#pragma once

#include <QObject>

// The component an event comes from, as a handler receives it: every Qt component is a QObject.
using TObject = QObject;
