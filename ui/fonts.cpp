#include "fonts.h"

#include <QStringList>

namespace {

struct RoleFont
{
    int height; // character height in pixels, internal leading not counted
    bool bold;
    const char *face; // the fallback, measured against the role's boxes
};

// Liberation Sans where its texts fit; Liberation Sans Narrow where they do
// not: a verdict such as "This isn't a new record. High Score is 200." is
// 280 px wide in Liberation Sans against a 273-px label (230 px in Narrow),
// the longest instructions line 279 px against a 249-px memo, and "Max
// Knights" 66 px where its heading was 58.
RoleFont roleFont(TextRole role)
{
    switch (role) {
    case TextRole::MoveNumber: return {24, true, "Liberation Sans"};
    case TextRole::ResultLine: return {15, false, "Liberation Sans Narrow"};
    case TextRole::RecordsText: return {12, false, "Liberation Sans Narrow"};
    case TextRole::InstructionsMemo: return {12, false, "Liberation Sans Narrow"};
    case TextRole::InstructionsTab: return {12, false, "Liberation Sans"};
    case TextRole::AboutBoldLine: return {11, true, "Liberation Sans"};
    case TextRole::AboutPlainLine: return {11, false, "Liberation Sans"};
    case TextRole::AboutContactLine: return {13, false, "Liberation Sans"};
    case TextRole::ButtonCaption: return {11, true, "Liberation Sans"};
    case TextRole::DialogText: return {12, false, "Liberation Sans"};
    }
    return {12, false, "Liberation Sans"};
}

} // namespace

QFont fontFor(TextRole role)
{
    const RoleFont r = roleFont(role);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QString::fromLatin1(r.face)});
    font.setPixelSize(r.height);
    font.setBold(r.bold);
    return font;
}
