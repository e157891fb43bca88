// Every picture file of the game, drawn in memory. make_assets writes them
// into ui/assets/; the tests compare them with the committed files.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace veltrane::assetgen {

struct AssetFile
{
    QString path; // relative to ui/assets/
    QByteArray bytes;
};

std::vector<AssetFile> makeAllAssets();

} // namespace veltrane::assetgen
