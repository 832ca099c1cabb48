#pragma once

#include <QString>

// The gate Qt's messages pass while Qt starts. Closed, it holds them back. If Qt cannot reach a
// display the user gets one plain line and exit code 1 instead of Qt's advice about reinstalling
// and an abort; if it fails for any other reason, Qt's messages say why, followed by one line and
// exit code 1; if it starts, opening the gate passes the held messages on.
namespace startupgate {

// Holds Qt's messages back from now on, until Open(); a failure to start is said under the name
// of `program`.
void Close(const QString& program);

// Qt has started: the messages held are passed on, and Qt's later ones go where they went before.
void Open();

} // namespace startupgate
