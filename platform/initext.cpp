// SPDX-License-Identifier: MIT
#include "initext.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

int octValue(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// One logical line of the file as QSettings cuts it, from `pos` on: blanks
// and comment lines before it are skipped; it ends at a line end outside
// quotes (a quoted value may run over several lines, a backslash carries a
// line on) or at a ";" outside quotes, where a comment begins. `eq` is the
// first "=" outside quotes, -1 when there is none. False at the end.
struct Line {
    qsizetype start = 0;
    qsizetype size = 0;
    qsizetype eq = -1;
};

bool nextLine(QByteArrayView data, qsizetype &pos, Line &line) {
    const qsizetype n = data.size();
    bool quoted = false;
    line.eq = -1;
    qsizetype start = pos;
    while (start < n && isBlank(data[start]))
        ++start;
    qsizetype i = start;
    while (i < n) {
        const char c = data[i++];
        if (c == '=') {
            if (!quoted && line.eq < 0)
                line.eq = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char next = data[i++];
                if (i < n) {
                    const char after = data[i];
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < n && isBlank(data[i]))
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.start = start;
    line.size = i - start;
    return line.size > 0;
}

// Control characters in a line that is no header, entry or comment: binary
// data rather than text.
bool holdsControl(QByteArrayView line) {
    for (char c : line) {
        const uchar u = uchar(c);
        if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f)
            return true;
    }
    return false;
}

// A key or section name as QSettings reads it: "\" stands for "/", %XX and
// %UXXXX for the character with that code.
QString unescapedKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    QString out;
    out.reserve(decoded.size());
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar c = decoded[i];
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == decoded.size() - 1) {
            out += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        qsizetype digits = 2;
        if (decoded[i + 1] == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits > decoded.size()
                                ? 0
                                : QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

// The prefix a section header gives its keys ("Settings/"); [General] is
// the top level, [%General] a section named General.
QString sectionPrefix(QByteArrayView name) {
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + u'/';
    return unescapedKey(name) + u'/';
}

QByteArray escapedKey(const QString &key) {
    QByteArray out;
    for (QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xff) {
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        } else {
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
        }
    }
    return out;
}

QByteArray sectionHeader(const QString &section) {
    const QByteArray name = escapedKey(section);
    if (name.isEmpty())
        return "[General]";
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return "[%General]";
    return '[' + name + ']';
}

// A text as QSettings writes it: a text holding a NUL as @String(...), a
// leading "@" doubled; backslash escapes for control characters, where a
// hex digit after a \x escape is escaped too (the reader would take it into
// the number); UTF-8 for the rest; quotes when a ";", "," or "=" is in it or
// a blank is at either end.
QByteArray escapedValue(const QString &text) {
    QString s = text;
    if (s.contains(QChar::Null))
        s = QStringLiteral("@String(") + s + u')';
    else if (s.startsWith(u'@'))
        s.prepend(u'@');
    QByteArray out;
    out.reserve(s.size() * 3 / 2);
    QStringEncoder utf8(QStringEncoder::Utf8);
    bool quote = false;
    bool escapeHexDigit = false;
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            quote = true;
        if (escapeHexDigit && hexValue(c) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1f) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else {
                out += utf8(QStringView(&qc, 1));
            }
        }
    }
    if (quote || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

// The text QSettings reads from what follows "=": blanks and tabs (no other
// space) dropped at either end outside quotes, quotes removed, escapes
// resolved. Returns true when the value is a list (a comma outside quotes).
bool unescapedValue(QByteArrayView s, QString &out) {
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool quoted = false;
    bool valueQuoted = false;
    bool list = false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const auto skipBlanks = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    const auto chopBlanks = [&](qsizetype limit) {
        while (out.size() > limit && (out.back() == u' ' || out.back() == u'\t'))
            out.chop(1);
    };
    skipBlanks();
    qsizetype keep = out.size(); // blanks before this are never dropped
    while (i < n) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= n)
                return list; // a lone backslash at the end: nothing more
            const char e = s[i++];
            static constexpr char kCodes[][2] = {
                {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool named = false;
            for (const auto &code : kCodes) {
                if (e == code[0]) {
                    out += QLatin1Char(code[1]);
                    named = true;
                    break;
                }
            }
            if (!named && e == 'x') {
                if (i >= n)
                    return list;
                if (hexValue(uchar(s[i])) >= 0) {
                    char16_t code = 0;
                    while (i < n && hexValue(uchar(s[i])) >= 0)
                        code = char16_t((code << 4) + hexValue(uchar(s[i++])));
                    out += QChar(code);
                    if (i >= n)
                        return list;
                }
            } else if (!named && octValue(e) >= 0) {
                char16_t code = char16_t(octValue(e));
                while (i < n && octValue(s[i]) >= 0)
                    code = char16_t((code << 3) + octValue(s[i++]));
                out += QChar(code);
                if (i >= n)
                    return list;
            } else if (!named && (e == '\n' || e == '\r')) {
                if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e)
                    ++i;
            }
            keep = out.size();
            continue;
        }
        if (c == '"') {
            ++i;
            valueQuoted = true;
            quoted = !quoted;
            if (!quoted) {
                skipBlanks();
                keep = out.size();
            }
            continue;
        }
        if (c == ',' && !quoted) {
            list = true;
            out.clear();
            valueQuoted = false;
            ++i;
            skipBlanks();
            keep = 0;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',')
            ++j;
        out += utf8(s.sliced(i, j - i));
        i = j;
    }
    if (!valueQuoted)
        chopBlanks(keep);
    return list;
}

// A key as QSettings looks it up: no empty groups, no "/" at either end.
QString normalizedKey(const QString &key) {
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// How many arguments QSettings finds in "@Name(a b c)" from its "(" at `open`.
qsizetype argumentCount(const QString &s, qsizetype open) {
    qsizetype count = 0;
    for (QChar c : QStringView(s).sliced(open + 1))
        count += c == u' ' || c == u')';
    return count;
}

// The text a value stands for, as QSettings turns it into a value; nullopt
// for a value of another type.
std::optional<QString> textOf(const QString &s) {
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")) ||
            s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime(")) ||
            s == QLatin1String("@Invalid()"))
            return std::nullopt;
        if (s.startsWith(QLatin1String("@String(")))
            return s.sliced(8).chopped(1);
        if ((s.startsWith(QLatin1String("@Rect(")) && argumentCount(s, 5) == 4) ||
            (s.startsWith(QLatin1String("@Size(")) && argumentCount(s, 5) == 2) ||
            (s.startsWith(QLatin1String("@Point(")) && argumentCount(s, 6) == 2))
            return std::nullopt;
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    return s;
}

} // namespace

std::optional<IniText> IniText::parse(const QByteArray &bytes, QString *why) {
    IniText out;
    if (bytes.startsWith("\xef\xbb\xbf")) {
        out.mBom = bytes.first(3);
        out.mData = bytes.sliced(3);
    } else {
        out.mData = bytes;
    }
    const QByteArrayView data(out.mData);
    QString group;
    qsizetype pos = 0;
    qsizetype gapStart = 0;
    Line line;
    while (nextLine(data, pos, line)) {
        if (line.start > gapStart)
            out.mPieces.append(Piece{Kind::Other, gapStart, line.start, {}, group, {}, -1});
        Piece piece{Kind::Other, line.start, line.start + line.size, {}, group, {}, -1};
        const QByteArrayView text = data.sliced(line.start, line.size);
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            if (close < 0) {
                if (why)
                    *why = QStringLiteral("a section header without its closing bracket");
                return std::nullopt;
            }
            group = sectionPrefix(text.sliced(1, close - 1).trimmed());
            piece.kind = Kind::Section;
            piece.group = group;
        } else if (line.eq < 0) {
            if (holdsControl(text)) {
                if (why)
                    *why = QStringLiteral("binary data");
                return std::nullopt;
            }
        } else {
            piece.kind = Kind::Entry;
            piece.eq = line.eq - line.start;
            // After a byte order mark, QSettings keeps the blanks that begin
            // the first line in a key that is not blank.
            const QByteArrayView key = text.first(piece.eq).trimmed();
            const QByteArrayView before = data.first(line.start);
            const bool keepBlanks = !out.mBom.isEmpty() && !key.isEmpty() &&
                                    !before.contains('\n') && !before.contains('\r');
            piece.path =
                group + (keepBlanks ? QString::fromLatin1(before) : QString()) + unescapedKey(key);
        }
        out.mPieces.append(piece);
        gapStart = piece.end;
        if (piece.end == data.size())
            out.mLastLine = piece.begin;
    }
    if (data.size() > gapStart)
        out.mPieces.append(Piece{Kind::Other, gapStart, data.size(), {}, group, {}, -1});
    return out;
}

QByteArrayView IniText::bytesOf(const Piece &piece) const {
    if (!piece.own.isNull())
        return piece.own;
    return QByteArrayView(mData).sliced(piece.begin, piece.end - piece.begin);
}

QList<qsizetype> IniText::entriesOf(const QString &path) const {
    if (!mIndexed) {
        mEntries.clear();
        for (qsizetype i = 0; i < mPieces.size(); ++i) {
            if (mPieces[i].kind == Kind::Entry)
                mEntries[mPieces[i].path].append(i);
        }
        mIndexed = true;
    }
    return mEntries.value(path);
}

// QSettings, once it has parsed the whole file, holds the sections of one
// name as one and has read the sections in the order of their names: an
// entry is read over one in a section of a smaller name (a [Settings]
// ViewMode over a Settings\ViewMode of [General]) whatever their places,
// over one before it in a section of the same name.
qsizetype IniText::entryRead(const QString &path) const {
    qsizetype read = -1;
    for (qsizetype i : entriesOf(path)) {
        if (read < 0 || !(mPieces[i].group < mPieces[read].group))
            read = i;
    }
    return read;
}

void IniText::insertPiece(qsizetype at, const Piece &piece) {
    mPieces.insert(at, piece);
    if (!mIndexed)
        return;
    // The pieces after it have moved on by one; the index is mended rather
    // than made again (a store of several new keys into a large file).
    for (QList<qsizetype> &entries : mEntries) {
        for (qsizetype &i : entries) {
            if (i >= at)
                ++i;
        }
    }
    if (piece.kind == Kind::Entry) {
        QList<qsizetype> &entries = mEntries[piece.path];
        entries.insert(std::upper_bound(entries.begin(), entries.end(), at), at);
    }
}

std::optional<QString> IniText::value(const QString &section, const QString &key) const {
    const qsizetype at = entryRead(normalizedKey(section + u'/' + key));
    if (at < 0)
        return std::nullopt;
    const Piece &piece = mPieces[at];
    QString text;
    if (unescapedValue(bytesOf(piece).sliced(piece.eq + 1), text))
        return std::nullopt;
    return textOf(text);
}

QByteArray IniText::entry(const QString &key, const QString &text) {
    return escapedKey(key) + '=' + escapedValue(text);
}

namespace {

// The line end the file uses (the first it has), "\n" when it has none.
QByteArray lineEndOf(QByteArrayView data) {
    const qsizetype at = data.indexOf('\n') < 0   ? data.indexOf('\r')
                         : data.indexOf('\r') < 0 ? data.indexOf('\n')
                                                  : qMin(data.indexOf('\n'), data.indexOf('\r'));
    if (at < 0 || data[at] == '\n')
        return "\n";
    return at + 1 < data.size() && data[at + 1] == '\n' ? "\r\n" : "\r";
}

} // namespace

// When the file's last line is open at its end (inside quotes, or after a
// backslash), `next` would be read as part of it: it is closed with the
// fewest bytes that end it without changing what QSettings reads from it
// (a blank after a backslash and a CR would be read into the value; a line
// end of the other kind ends it). `closedNext` is what follows instead once
// it is closed.
bool IniText::closeLastLine(const QByteArray &next, const QByteArray &closedNext) {
    if (mLastLine < 0)
        return false;
    const auto valueOf = [](QByteArrayView line, qsizetype eq) {
        QString text;
        const bool list = eq >= 0 && unescapedValue(line.sliced(eq + 1), text);
        return std::pair{text, list};
    };
    for (Piece &p : mPieces) {
        if (p.begin != mLastLine || p.end != mData.size() || p.begin == p.end)
            continue;
        const QByteArray bytes = bytesOf(p).toByteArray();
        const auto read = valueOf(bytes, p.eq);
        for (const QByteArray &closer : {QByteArray(""), QByteArray(" "), QByteArray("\""),
                                         QByteArray(" \""), QByteArray("\r"), QByteArray("\n")}) {
            const QByteArray probe =
                bytes + closer + (closer.isEmpty() ? next : closedNext) + "\nA=1";
            qsizetype at = 0;
            Line first;
            nextLine(probe, at, first);
            if (first.start + first.size > bytes.size() + closer.size())
                continue; // still open
            if (closer.isEmpty())
                return false;
            if (valueOf(QByteArrayView(probe).first(first.start + first.size), p.eq) != read)
                continue;
            p.own = bytes + closer;
            mLastLine = -1;
            return true;
        }
        break;
    }
    return false;
}

// After the physical line on which the piece ends (past a comment after it),
// with that line's own line end.
void IniText::insertAfterLine(qsizetype at, const QByteArray &line, const QString &path) {
    const qsizetype n = mData.size();
    qsizetype q = mPieces[at].end;
    while (q < n && mData[q] != '\n' && mData[q] != '\r')
        ++q;
    const Piece &after = mPieces[at];
    QByteArray eol;
    if (q < n)
        eol = mData[q] == '\r' ? (q + 1 < n && mData[q + 1] == '\n' ? "\r\n" : "\r") : "\n";
    else
        eol = lineEndOf(mData);
    const QString group = after.group;
    if (q == n)
        closeLastLine(eol + line, eol + line);
    // A piece of the file that runs over the place is cut there.
    for (qsizetype k = at + 1; k < mPieces.size(); ++k) {
        Piece &p = mPieces[k];
        if (p.own.isNull() && p.begin < q && q < p.end) {
            Piece rest = p;
            rest.begin = q;
            p.end = q;
            insertPiece(k + 1, rest);
            break;
        }
        if (p.begin >= q)
            break;
    }
    // After what comes before the place, and after entries inserted there
    // earlier, so that new entries keep the order in which they came.
    qsizetype k = at + 1;
    while (k < mPieces.size() && mPieces[k].end <= q && mPieces[k].kind != Kind::Section &&
           (mPieces[k].kind != Kind::Other || mPieces[k].own.isNull()))
        ++k;
    Piece piece{
        Kind::Entry, q, q, eol + line, group, path, qsizetype(eol.size() + line.indexOf('='))};
    insertPiece(k, piece);
}

void IniText::setValue(const QString &section, const QString &key, const QString &text) {
    const QString group = normalizedKey(section) + u'/';
    const QString path = normalizedKey(group + key);
    // Every entry QSettings may read for the key gets the text: which one it
    // reads depends on what it looked up before (it parses a section only
    // when a key is looked up under it, or all of them for a list of keys
    // or a write), and a later one may override an earlier.
    const QByteArray value = escapedValue(text);
    bool inSection = false;
    for (qsizetype i : entriesOf(path)) {
        Piece &piece = mPieces[i];
        piece.own = bytesOf(piece).first(piece.eq).toByteArray() + '=' + value;
        inSection = inSection || piece.group == group;
    }
    // A look-up of the key reads its own section only.
    if (inSection)
        return;
    qsizetype last = -1;
    for (qsizetype i = 0; i < mPieces.size(); ++i) {
        const Piece &p = mPieces[i];
        if (p.kind != Kind::Other && p.group == group)
            last = i;
    }
    const QByteArray line = entry(key, text);
    if (last >= 0) {
        insertAfterLine(last, line, path);
        return;
    }
    // A section of its own at the end, after a blank line.
    if (!mTail.isEmpty()) {
        const qsizetype n = mData.size();
        insertPiece(mPieces.size(), Piece{Kind::Other, n, n, mTail, group, {}, -1});
        mTail.clear();
    }
    const QByteArray eol = lineEndOf(mData);
    const auto leadAfter = [&] {
        const QByteArray whole = toBytes().sliced(mBom.size());
        QByteArray lead;
        if (whole.isEmpty())
            return lead;
        if (!whole.endsWith('\n') && !whole.endsWith('\r'))
            lead += eol;
        QByteArray rest = whole + lead;
        rest.chop(rest.endsWith("\r\n") ? 2 : 1);
        const qsizetype lineStart = qMax(rest.lastIndexOf('\n'), rest.lastIndexOf('\r')) + 1;
        if (!QByteArrayView(rest).sliced(lineStart).trimmed().isEmpty())
            lead += eol;
        return lead;
    };
    QByteArray lead = leadAfter();
    if (closeLastLine(lead + sectionHeader(section), eol + eol + sectionHeader(section)))
        lead = leadAfter();
    const qsizetype n = mData.size();
    insertPiece(mPieces.size(),
                Piece{Kind::Section, n, n, lead + sectionHeader(section), group, {}, -1});
    insertPiece(mPieces.size(), Piece{Kind::Entry, n, n, eol + line, group, path,
                                      qsizetype(eol.size() + line.indexOf('='))});
    mTail = eol;
}

QByteArray IniText::toBytes() const {
    QByteArray out = mBom;
    for (const Piece &piece : mPieces)
        out += bytesOf(piece);
    return out + mTail;
}

} // namespace platform
