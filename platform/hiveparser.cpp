// SPDX-License-Identifier: MIT
#include "hiveparser.h"

#include "regtypes.h"

#include <QByteArrayView>
#include <QStringConverter>
#include <QStringDecoder>

namespace platform {

// The file's lines one at a time, each decoded when it is reached; nullopt
// for a line whose bytes are not valid text.
class HiveLines {
public:
    explicit HiveLines(const Hive &hive)
        : mHive(hive)
        , mPos(hive.mIsWide ? 0 : hive.mStart) {}

    bool next(std::optional<QString> &line) {
        if (mDone)
            return false;
        qsizetype end = 0;
        if (mHive.mIsWide) {
            end = mHive.mWide.indexOf(u'\n', mPos);
            line = QStringView(mHive.mWide)
                       .sliced(mPos, (end < 0 ? mHive.mWide.size() : end) - mPos)
                       .toString();
        } else {
            end = mHive.mUtf8.indexOf('\n', mPos);
            const QByteArrayView raw(mHive.mUtf8.constData() + mPos,
                                     (end < 0 ? mHive.mUtf8.size() : end) - mPos);
            QStringDecoder decode(QStringConverter::Utf8);
            QString text = decode(raw);
            if (decode.hasError())
                line.reset();
            else
                line = std::move(text);
        }
        if (end < 0)
            mDone = true;
        else
            mPos = end + 1;
        return true;
    }

private:
    const Hive &mHive;
    qsizetype mPos;
    bool mDone = false;
};

namespace {

bool allHex(QStringView digits, qsizetype maxDigits) {
    if (digits.isEmpty() || digits.size() > maxDigits)
        return false;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

// A quoted text starting at `pos` (on the opening quote), with \\ and \" as its
// only escapes. Leaves `pos` after the closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype &pos) {
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString text;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            pos = i + 1;
            return text;
        }
        if (c == u'\\') {
            if (++i >= line.size() || (line[i] != u'\\' && line[i] != u'"'))
                return std::nullopt;
            text += line[i];
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

// A comma-separated list of two-digit hex bytes, read in place (no list of
// pieces: a byte list may fill most of the file).
std::optional<QByteArray> readBytes(QStringView list) {
    QByteArray bytes;
    if (list.trimmed().isEmpty())
        return bytes;
    bytes.reserve(list.size() / 3 + 1);
    qsizetype from = 0;
    for (;;) {
        const qsizetype comma = list.indexOf(u',', from);
        const QStringView item =
            list.sliced(from, (comma < 0 ? list.size() : comma) - from).trimmed();
        if (!allHex(item, 2))
            return std::nullopt;
        bytes.append(static_cast<char>(item.toUInt(nullptr, 16)));
        if (comma < 0)
            return bytes;
        from = comma + 1;
    }
}

// The data part of a value line; nullopt when it cannot be read.
std::optional<HiveValue> readData(QStringView data) {
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        const std::optional<QString> text = readQuoted(data, pos);
        if (!text || pos != data.size())
            return std::nullopt;
        QByteArray bytes = text->toLocal8Bit();
        bytes.append('\0');
        return HiveValue{REG_SZ, bytes};
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView digits = data.mid(6);
        if (!allHex(digits, 8))
            return std::nullopt;
        const quint32 n = digits.toUInt(nullptr, 16);
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((n >> (8 * i)) & 0xff);
        return HiveValue{REG_DWORD, bytes};
    }
    if (data.startsWith(u"hex:", Qt::CaseInsensitive)) {
        const std::optional<QByteArray> bytes = readBytes(data.mid(4));
        if (!bytes)
            return std::nullopt;
        return HiveValue{REG_BINARY, *bytes};
    }
    if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
        const qsizetype close = data.indexOf(u')');
        if (close < 0 || close + 1 >= data.size() || data[close + 1] != u':')
            return std::nullopt;
        const QStringView type = data.mid(4, close - 4);
        if (!allHex(type, 8))
            return std::nullopt;
        const std::optional<QByteArray> bytes = readBytes(data.mid(close + 2));
        if (!bytes)
            return std::nullopt;
        return HiveValue{type.toUInt(nullptr, 16), *bytes};
    }
    return std::nullopt;
}

// A value line's name and its data, a view into the line.
struct ValueLine {
    QString name;
    QStringView data;
};

std::optional<ValueLine> splitValueLine(QStringView line) {
    ValueLine out;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        std::optional<QString> name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        out.name = *name;
    }
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    out.data = line.sliced(pos + 1).trimmed();
    return out;
}

// The path below HKEY_LOCAL_MACHINE of a section header (a view into the
// line, as written), or nullopt for a header that is malformed, deletes a key
// or names another root. Checked in place: a header may hold a great many
// levels.
std::optional<QStringView> readSection(QStringView line) {
    if (line.size() < 2 || !line.endsWith(u']'))
        return std::nullopt;
    const QStringView inner = line.sliced(1, line.size() - 2);
    const qsizetype firstEnd = inner.indexOf(u'\\');
    const QStringView rootName = firstEnd < 0 ? inner : inner.first(firstEnd);
    if (rootName.compare(u"HKEY_LOCAL_MACHINE", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (firstEnd < 0)
        return QStringView();
    const QStringView below = inner.sliced(firstEnd + 1);
    if (below.isEmpty() || below.startsWith(u'\\') || below.endsWith(u'\\') ||
        below.contains(u"\\\\"))
        return std::nullopt;
    return below;
}

// Whether a section's path as written names the case-folded `path`; with
// `orBelow`, also a key below it.
bool names(QStringView section, QStringView path, bool orBelow) {
    if (section.size() < path.size() || (!orBelow && section.size() != path.size()))
        return false;
    if (section.first(path.size()).compare(path, Qt::CaseInsensitive) != 0)
        return false;
    return section.size() == path.size() || (path.isEmpty() || section.at(path.size()) == u'\\');
}

// Reads the hive's lines after the header in order: every section header
// that can be read goes to `onSection` (false ends the reading), every value
// line under one to `onValue`. Sections are passed as written, not
// case-folded, and values as read, their byte lists joined.
template <typename OnSection, typename OnValue>
void readLines(const Hive &hive, OnSection onSection, OnValue onValue) {
    HiveLines lines(hive);
    std::optional<QString> line;
    lines.next(line);       // the header, checked by parseHive
    QString sectionLine;    // holds the text `section` views
    QStringView section;    // the path of the header read last, when `inSection`
    bool inSection = false; // false before the first header and after one not read
    while (lines.next(line)) {
        if (!line)
            continue;
        const QStringView text = QStringView(*line).trimmed();
        if (text.isEmpty() || text.startsWith(u';'))
            continue;
        if (text.startsWith(u'[')) {
            sectionLine = std::move(*line);
            inSection = false;
            section = QStringView();
            if (const std::optional<QStringView> read =
                    readSection(QStringView(sectionLine).trimmed())) {
                section = *read;
                inSection = true;
                if (!onSection(section))
                    return;
            }
            continue;
        }
        std::optional<ValueLine> value = splitValueLine(text);
        if (!value)
            continue;
        // Only byte lists continue on the next line, as the registry editor writes them.
        QString joined;
        bool broken = false;
        if (value->data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive) &&
            value->data.endsWith(u'\\')) {
            joined = value->data.toString();
            while (joined.endsWith(QLatin1Char('\\'))) {
                joined.chop(1);
                if (!lines.next(line) || !line) {
                    broken = true;
                    break;
                }
                joined += QStringView(*line).trimmed();
            }
            value->data = joined;
        }
        if (broken || !inSection)
            continue;
        onValue(section, *value);
    }
}

} // namespace

bool Hive::hasKey(QStringView path) const {
    if (path.isEmpty())
        return true;
    bool found = false;
    readLines(
        *this,
        [&](QStringView section) {
            found = names(section, path, true);
            return !found;
        },
        [](QStringView, const ValueLine &) {});
    return found;
}

HiveValues Hive::values(QStringView path) const {
    HiveValues values;
    readLines(
        *this, [](QStringView) { return true; },
        [&](QStringView section, const ValueLine &value) {
            if (!names(section, path, false))
                return;
            const QString name = value.name.toCaseFolded();
            if (value.data == QLatin1String("-")) {
                values.remove(name);
                return;
            }
            if (std::optional<HiveValue> data = readData(value.data))
                values.insert(name, *data);
        });
    return values;
}

std::optional<Hive> parseHive(const QByteArray &bytes) {
    if (bytes.size() > kLargestHive)
        return std::nullopt;
    Hive hive;
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Utf8) {
        // An export written by the registry editor itself is UTF-16 with a BOM.
        QStringDecoder decode(*bom);
        hive.mWide = decode(bytes);
        if (decode.hasError())
            return std::nullopt;
        hive.mIsWide = true;
    } else {
        hive.mUtf8 = bytes;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            hive.mStart = 3;
    }
    HiveLines lines(hive);
    std::optional<QString> header;
    if (!lines.next(header) || !header)
        return std::nullopt;
    const QStringView first = QStringView(*header).trimmed();
    if (first != QLatin1String("Windows Registry Editor Version 5.00") &&
        first != QLatin1String("REGEDIT4"))
        return std::nullopt;
    return hive;
}

} // namespace platform
