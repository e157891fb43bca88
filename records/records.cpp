#include "records.h"

#include <QStandardPaths>

namespace veltrane {

QString WindowsDirPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString MakeRecordsFileName(const QString &dir)
{
    return (dir + QStringLiteral("VELTRANE.INI")).left(255);
}

void RecordsStore::LoadRecords() {}

bool RecordsStore::SaveRecords()
{
    return false;
}

} // namespace veltrane
