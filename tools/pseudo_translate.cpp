// Writes a pseudo-translation of the game's texts: reads a .ts file as
// lupdate wrote it from the sources and writes one in which every message is
// translated, each line of it about 40 % longer, every letter an accented or
// look-alike one, and its placeholders (%1, %n, %L1) and mnemonics ("&x",
// the letter accented like the rest) still valid.
//
//   pseudo_translate <template.ts> <pseudo.ts>
//
// A window that shows such a text shows at once whether the text went
// through tr() (an English letter left means it did not) and whether its
// box holds a text longer than the English.

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

// Each letter has a stand-in from Latin-1, Latin Extended-A, Greek or
// Cyrillic, the blocks every face the game draws with covers: lower-case
// letters take accents above, capitals marks below or strokes, so that no
// letter is taller than the English ones and a line keeps the height its box
// was made for. What is tested is room across, and that every text went
// through tr().
QChar pseudoLetter(QChar c)
{
    static const QHash<QChar, QChar> letters = [] {
        const char16_t *from = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const char16_t *to = u"áβçđéƒĝħíĵķłмñóрѳŕšţúνŵхýžĄБÇÐĘФĢĦĮЈĶĻМŅØРѲŖŞŢŲУШХ¥Ζ";
        QHash<QChar, QChar> map;
        for (int i = 0; from[i]; ++i)
            map.insert(QChar(from[i]), QChar(to[i]));
        return map;
    }();
    return letters.value(c, c);
}

// The length of a placeholder at text[i] ("%1", "%12", "%n", "%L1", "%Ln"), or 0.
qsizetype placeholderAt(const QString &text, qsizetype i)
{
    if (text.at(i) != QLatin1Char('%'))
        return 0;
    qsizetype j = i + 1;
    if (j < text.size() && text.at(j) == QLatin1Char('L'))
        ++j;
    if (j < text.size() && text.at(j) == QLatin1Char('n'))
        return j + 1 - i;
    qsizetype digits = j;
    while (digits < text.size() && digits - j < 2 && text.at(digits).isDigit())
        ++digits;
    return digits > j ? digits - i : 0;
}

// Letters added at a line's end to make it longer, looking like words.
const QString Filler = QStringLiteral("ŵíđéŕ łóñĝéŕ ţéхţ ");

QString pseudoLine(const QString &line)
{
    if (line.trimmed().isEmpty())
        return line;
    QString out;
    for (qsizetype i = 0; i < line.size();) {
        if (const qsizetype length = placeholderAt(line, i)) {
            out += line.mid(i, length);
            i += length;
        } else if (line.at(i) == QLatin1Char('&') && i + 1 < line.size()) {
            // "&&" is a plain ampersand; "&x" marks the mnemonic x.
            out += QLatin1Char('&');
            out += line.at(i + 1) == QLatin1Char('&') ? QChar(u'&') : pseudoLetter(line.at(i + 1));
            i += 2;
        } else {
            out += pseudoLetter(line.at(i));
            ++i;
        }
    }
    // Brackets and a filler word bring it to about 1.4 times the length.
    const qsizetype extra = (line.size() * 4 + 5) / 10;
    QString filler;
    for (qsizetype i = 0; filler.size() < extra - 3; ++i)
        filler += Filler.at(i % Filler.size());
    filler = filler.trimmed();
    return QLatin1Char('[') + out + (filler.isEmpty() ? QString() : QLatin1Char(' ') + filler) +
           QLatin1Char(']');
}

// Line by line, so a text of several lines keeps its lines.
QString pseudoText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = pseudoLine(line);
    return lines.join(QLatin1Char('\n'));
}

struct Message
{
    QString source;
    QString comment; // the disambiguation, part of the message's key
    bool numerus = false;
};

// The next <message> of the current context, read up to its end tag.
Message readMessage(QXmlStreamReader &in)
{
    Message message;
    message.numerus = in.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
    while (in.readNextStartElement()) {
        if (in.name() == QLatin1String("source"))
            message.source = in.readElementText();
        else if (in.name() == QLatin1String("comment"))
            message.comment = in.readElementText();
        else
            in.skipCurrentElement();
    }
    return message;
}

void writeMessage(QXmlStreamWriter &out, const Message &message)
{
    out.writeStartElement(QStringLiteral("message"));
    if (message.numerus)
        out.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
    out.writeTextElement(QStringLiteral("source"), message.source);
    if (!message.comment.isEmpty())
        out.writeTextElement(QStringLiteral("comment"), message.comment);
    out.writeStartElement(QStringLiteral("translation"));
    const QString translation = pseudoText(message.source);
    if (message.numerus) {
        // English's two forms, one and many.
        out.writeTextElement(QStringLiteral("numerusform"), translation);
        out.writeTextElement(QStringLiteral("numerusform"), translation);
    } else {
        out.writeCharacters(translation);
    }
    out.writeEndElement();
    out.writeEndElement();
}

bool translate(QFile &template_, QIODevice &output)
{
    QXmlStreamReader in(&template_);
    QXmlStreamWriter out(&output);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    out.writeStartElement(QStringLiteral("TS"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    // English's plural rules: the pseudo-language has the English forms.
    out.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
    if (!in.readNextStartElement() || in.name() != QLatin1String("TS"))
        return false;
    while (in.readNextStartElement()) {
        if (in.name() != QLatin1String("context")) {
            in.skipCurrentElement();
            continue;
        }
        out.writeStartElement(QStringLiteral("context"));
        while (in.readNextStartElement()) {
            if (in.name() == QLatin1String("name"))
                out.writeTextElement(QStringLiteral("name"), in.readElementText());
            else if (in.name() == QLatin1String("message"))
                writeMessage(out, readMessage(in));
            else
                in.skipCurrentElement();
        }
        out.writeEndElement();
    }
    out.writeEndDocument();
    return !in.hasError();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <template.ts> <pseudo.ts>\n", argv[0]);
        return 2;
    }
    QFile template_(QFile::decodeName(argv[1]));
    QSaveFile output(QFile::decodeName(argv[2]));
    if (!template_.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot read %s or write %s\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    if (!translate(template_, output) || !output.commit()) {
        std::fprintf(stderr, "%s: %s is not a translation file lupdate wrote\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
