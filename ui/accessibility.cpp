#include "accessibility.h"

#include "boardaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QStringList>

using namespace veltrane;

namespace {

const char DecorativeProperty[] = "veltraneDecorative";

QString puzzleName(PuzzleKind puzzle)
{
    return puzzle == MinPuzzle ? QStringLiteral("Min Knights") : QStringLiteral("Max Knights");
}

// Blank space (a filler on AT-SPI) with no name and no children: screen
// readers treat it as layout and say nothing.
class DecorativeAccessible : public QAccessibleWidget
{
public:
    explicit DecorativeAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Whitespace)
    {
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QStringList actionNames() const override { return {}; }
};

// Called for the object's own class first, then for each base class.
QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (QAccessibleInterface *board = CreateBoardAccessible(className, object))
        return board;
    if (object && object->isWidgetType() && object->property(DecorativeProperty).toBool())
        return new DecorativeAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    QAccessible::installFactory(accessibleFactory); // Qt keeps one copy of a factory
}

void MarkDecorative(QWidget *widget)
{
    widget->setProperty(DecorativeProperty, true);
}

void DescribeRecordsMemo(QPlainTextEdit *memo, PuzzleKind puzzle)
{
    const QString name = puzzleName(puzzle);
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QStringList described;
    for (int i = 0; i < lines.size() && i < BoardSizeCount; ++i) {
        const int size = MinBoardSize + i;
        described
            << QStringLiteral("%1, %2 by %2: %3").arg(name, QString::number(size), lines.at(i));
    }
    memo->setAccessibleName(name + QStringLiteral(" records"));
    memo->setAccessibleDescription(described.join(QLatin1Char('\n')));
}

void NameInstructionsMemo(QPlainTextEdit *memo, PuzzleKind puzzle)
{
    memo->setAccessibleName(puzzleName(puzzle) + QStringLiteral(" instructions"));
}
