// Where the records file lives. Paths are bytes, exactly as the environment
// and the password database give them, down to every system call: a home
// whose name is not valid UTF-8 is still that home.
#pragma once

#include <QByteArray>

namespace veltrane {

// The per-user data directory: $XDG_DATA_HOME when it is an absolute path,
// else $HOME/.local/share, else the same under the home directory of the
// password database. A relative value counts as unset. Empty when the user
// has no home at all.
QByteArray dataHomePath();

// The directory of the records file, <data home>/Veltrane/, with exactly one
// trailing '/'. Empty when there is no data home: the records are then kept
// for the run only.
QByteArray WindowsDirPath();

// dir + "VELTRANE.INI", never cut: a shorter name would be another file,
// perhaps in another directory. A name too long for the system makes every
// save fail, as an unwritable directory does.
QByteArray makeRecordsFileName(const QByteArray &dir);

} // namespace veltrane
