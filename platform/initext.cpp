// SPDX-License-Identifier: MIT
#include "initext.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <limits>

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

// The characters a backslash and one letter stand for in a value.
constexpr char kNamedEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                     {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                     {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};

// The letter after a backslash that a value writes `c` as, or 0: "?" and "'"
// are read in either form and written plain.
char escapeLetter(char16_t c) {
    if (c == u'?' || c == u'\'')
        return 0;
    for (const auto &[letter, character] : kNamedEscapes) {
        if (c == char16_t(uchar(character)))
            return letter;
    }
    return 0;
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
        if (c == u'\0') {
            out += "\\0";
            escapeHexDigit = true;
        } else if (const char letter = escapeLetter(c)) {
            out += '\\';
            out += letter;
        } else if (c <= 0x1f) {
            out += "\\x" + QByteArray::number(c, 16);
            escapeHexDigit = true;
        } else {
            out += utf8(QStringView(&qc, 1));
        }
    }
    if (quote || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' ')))
        out = '"' + out + '"';
    return out;
}

// The escape that follows a backslash, from `i` on, as QSettings reads it:
// a named character, \x and hex digits, octal digits, or a line break (a CR
// and an LF together as one) that carries the value on over it; anything
// else, and a backslash at the end, stands for nothing. Appends what it
// stands for and moves `i` past it.
void appendEscape(QByteArrayView s, qsizetype &i, QString &out) {
    const qsizetype n = s.size();
    if (i >= n)
        return;
    const char e = s[i++];
    for (const auto &[letter, character] : kNamedEscapes) {
        if (e == letter) {
            out += QLatin1Char(character);
            return;
        }
    }
    if (e == 'x') {
        if (i >= n || hexValue(uchar(s[i])) < 0)
            return;
        char16_t code = 0;
        while (i < n && hexValue(uchar(s[i])) >= 0)
            code = char16_t((code << 4) + hexValue(uchar(s[i++])));
        out += QChar(code);
    } else if (octValue(e) >= 0) {
        char16_t code = char16_t(octValue(e));
        while (i < n && octValue(s[i]) >= 0)
            code = char16_t((code << 3) + octValue(s[i++]));
        out += QChar(code);
    } else if (e == '\n' || e == '\r') {
        if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e)
            ++i;
    }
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
            appendEscape(s, ++i, out);
            keep = out.size(); // nothing up to an escape is dropped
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

// The first part of a key ("Settings" of "Settings/ViewMode"): keys are
// indexed a first part at a time.
QString firstPartOf(const QString &path) {
    const qsizetype slash = path.indexOf(u'/');
    return slash < 0 ? path : path.first(slash);
}

bool startsWithPart(const QString &path, const QString &part) {
    return path.startsWith(part) && (path.size() == part.size() || path[part.size()] == u'/');
}

} // namespace

std::optional<IniText> IniText::parse(const QByteArray &bytes, QString *why) {
    IniText out;
    if (bytes.size() > qsizetype(std::numeric_limits<quint32>::max())) {
        if (why)
            *why = QStringLiteral("larger than 4 GiB");
        return std::nullopt;
    }
    out.mBytes = bytes;
    out.mBom = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
    const QByteArrayView data = out.data();
    qsizetype pos = 0;
    Line line;
    while (nextLine(data, pos, line)) {
        const QByteArrayView text = data.sliced(line.start, line.size);
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            if (close < 0) {
                if (why)
                    *why = QStringLiteral("a section header without its closing bracket");
                return std::nullopt;
            }
            out.mSections.append(quint32(line.start));
        } else if (line.eq < 0 && holdsControl(text)) {
            if (why)
                *why = QStringLiteral("binary data");
            return std::nullopt;
        }
        if (line.start + line.size == data.size()) {
            out.mLastLine = line.start;
            out.mLastEq = line.eq < 0 ? -1 : line.eq - line.start;
        }
    }
    return out;
}

QByteArrayView IniText::data() const {
    return QByteArrayView(mBytes).sliced(mBom);
}

QByteArrayView IniText::bytesOf(const Piece &piece) const {
    if (!piece.own.isNull())
        return piece.own;
    return data().sliced(piece.begin, piece.end - piece.begin);
}

// The logical line of an entry, without the bytes that close a last line
// after it.
QByteArrayView IniText::lineOf(const Piece &piece) const {
    const QByteArrayView bytes = bytesOf(piece);
    if (piece.own.isNull())
        return bytes;
    qsizetype pos = 0;
    Line line;
    nextLine(bytes, pos, line);
    return bytes.first(qMax(line.start + line.size, piece.eq + 1));
}

namespace {

// Whether a section's name cannot be the key group `part`'s, nor the top
// level's ("General"), known from its first byte without reading it whole (a
// file of many small sections of other programs): a plain character other
// than the group's first.
bool cannotName(QByteArrayView name, const QString &part) {
    const char first = name.isEmpty() ? '\0' : name.front();
    return first != '%' && first != '\\' && uchar(first) < 0x80 && first != 'g' && first != 'G' &&
           !part.isEmpty() && part.front().unicode() != char16_t(uchar(first));
}

} // namespace

// Indexes the key group of `path` when it is not yet: the entries of its
// keys wherever they are (in its sections, or as "Group\key" of the top
// level) and its section headers; the rest of the file is not looked at.
void IniText::index(const QString &path) const {
    const QString part = firstPartOf(path);
    if (mIndexed.contains(part))
        return;
    mIndexed.insert(part);
    const QString prefix = part + u'/';
    const QByteArrayView d = data();
    QList<Piece> found;
    // s = -1 is the top level, before the first section header.
    for (qsizetype s = -1; s < mSections.size(); ++s) {
        QString group;
        if (s >= 0) {
            const QByteArrayView header = d.sliced(mSections[s]);
            const QByteArrayView name = header.sliced(1, header.indexOf(']') - 1).trimmed();
            if (cannotName(name, part))
                continue;
            group = sectionPrefix(name);
        }
        if (group.isEmpty() || group.startsWith(prefix))
            indexSection(s, group, part, found);
    }
    addIndexed(found);
}

// The pieces of section `s` (-1: the top level) that belong to the key group
// `part`: its header, when it has a group, and the entries of the group's
// keys.
void IniText::indexSection(qsizetype s, const QString &group, const QString &part,
                           QList<Piece> &found) const {
    const QByteArrayView d = data();
    const qsizetype end = s + 1 < mSections.size() ? qsizetype(mSections[s + 1]) : d.size();
    qsizetype pos = s < 0 ? 0 : qsizetype(mSections[s]);
    bool header = s >= 0;
    Line line;
    while (pos < end && nextLine(d, pos, line) && line.start < end) {
        if (header) {
            header = false;
            if (!group.isEmpty())
                found.append(
                    Piece{Kind::Section, line.start, line.start + line.size, {}, group, {}, -1});
            continue;
        }
        if (line.eq < 0)
            continue;
        const qsizetype eq = line.eq - line.start;
        const QByteArrayView key = d.sliced(line.start, eq).trimmed();
        // After a byte order mark, QSettings keeps the blanks that begin the
        // first line in a key that is not blank.
        const QByteArrayView before = d.first(line.start);
        const bool keepBlanks =
            mBom > 0 && !key.isEmpty() && !before.contains('\n') && !before.contains('\r');
        const QString keyPath =
            group + (keepBlanks ? QString::fromLatin1(before) : QString()) + unescapedKey(key);
        if (startsWithPart(keyPath, part))
            found.append(
                Piece{Kind::Entry, line.start, line.start + line.size, {}, group, keyPath, eq});
    }
}

// Puts newly indexed pieces among those indexed before, in file order, and
// indexes the entries again by key.
void IniText::addIndexed(const QList<Piece> &found) const {
    for (const Piece &piece : found) {
        const auto at = std::lower_bound(
            mPieces.begin(), mPieces.end(), piece.begin,
            [](const Piece &other, qsizetype begin) { return other.begin < begin; });
        if (at != mPieces.end() && at->begin == piece.begin && at->end == piece.end) {
            // The file's last line, closed by a store before its group was
            // indexed: the same line, with the bytes that close it.
            const QByteArray own = at->own;
            *at = piece;
            at->own = own;
            continue;
        }
        mPieces.insert(at, piece);
    }
    mEntries.clear();
    for (qsizetype i = 0; i < mPieces.size(); ++i) {
        if (mPieces[i].kind == Kind::Entry)
            mEntries[mPieces[i].path].append(i);
    }
}

QList<qsizetype> IniText::entriesOf(const QString &path) const {
    index(path);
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
    // The pieces after it have moved on by one; the index is mended rather
    // than made again (a store of several new keys).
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
    if (unescapedValue(lineOf(piece).sliced(piece.eq + 1), text))
        return std::nullopt;
    return textOf(text);
}

QByteArray IniText::entry(const QString &key, const QString &text) {
    return escapedKey(key) + '=' + escapedValue(text);
}

namespace {

// The line end the file uses (the first it has), "\n" when it has none.
QByteArray lineEndOf(QByteArrayView data) {
    const qsizetype lf = data.indexOf('\n');
    const qsizetype cr = (lf < 0 ? data : data.first(lf)).indexOf('\r');
    if (cr < 0)
        return "\n";
    return cr + 1 < data.size() && data[cr + 1] == '\n' ? "\r\n" : "\r";
}

} // namespace

// When the file's last line is open at its end (inside quotes, or after a
// backslash), what follows would be read as part of it: it is closed with
// the fewest bytes that end it without changing what QSettings reads from it.
// `next(closer)` is what is written after the closer (after none, when the
// line is not open): the bytes probed are the bytes written. Past a quote,
// the closers are line ends of the file's own kind, one and then two: after
// a backslash and a line end of the other kind (a CR, or an LF in a file of
// CRs or CR LFs) the first is read into the escape, as a backslash, an LF
// and a CR are one line break; a blank after a backslash and a line end is
// read into the value. Returns the closer written, empty for none.
QByteArray IniText::closeLastLine(const std::function<QByteArray(QByteArrayView)> &next) {
    if (mLastLine < 0)
        return {};
    const qsizetype n = data().size();
    qsizetype at = 0;
    while (at < mPieces.size() && mPieces[at].begin < mLastLine)
        ++at;
    if (at == mPieces.size() || mPieces[at].begin != mLastLine || mPieces[at].end != n) {
        // A line of the file that is not indexed: a piece of its own from here.
        insertPiece(at, Piece{Kind::Other, mLastLine, n, {}, {}, {}, mLastEq});
    }
    Piece &p = mPieces[at];
    if (p.begin == p.end)
        return {};
    const auto valueOf = [](QByteArrayView line, qsizetype eq) {
        QString text;
        const bool list = eq >= 0 && unescapedValue(line.sliced(eq + 1), text);
        return std::pair{text, list};
    };
    const QByteArray bytes = bytesOf(p).toByteArray();
    const auto read = valueOf(bytes, p.eq);
    const QByteArray eol = lineEndOf(data());
    const QByteArray closers[] = {"", " ", "\"", " \"", eol, eol + eol};
    for (const QByteArray &closer : closers) {
        const QByteArray probe = bytes + closer + next(closer) + "\nA=1";
        qsizetype pos = 0;
        Line first;
        nextLine(probe, pos, first);
        // A closer of line ends holds the one that ends the line.
        const bool endsLine = closer.endsWith('\n') || closer.endsWith('\r');
        if (first.start + first.size + (endsLine ? 1 : 0) > bytes.size() + closer.size())
            continue; // still open
        if (closer.isEmpty())
            return {};
        if (valueOf(QByteArrayView(probe).first(first.start + first.size), p.eq) != read)
            continue;
        p.own = bytes + closer;
        mLastLine = -1;
        return closer;
    }
    return {};
}

// After the physical line on which the piece ends (past a comment after it),
// with that line's own line end.
void IniText::insertAfterLine(qsizetype at, const QByteArray &line, const QString &path) {
    const QByteArrayView d = data();
    const qsizetype n = d.size();
    qsizetype q = mPieces[at].end;
    while (q < n && d[q] != '\n' && d[q] != '\r')
        ++q;
    QByteArray eol;
    if (q < n)
        eol = d[q] == '\r' ? (q + 1 < n && d[q + 1] == '\n' ? "\r\n" : "\r") : "\n";
    else
        eol = lineEndOf(d);
    const QString group = mPieces[at].group;
    if (q == n)
        closeLastLine([&](QByteArrayView) -> QByteArray { return eol + line; });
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

bool IniText::setValue(const QString &section, const QString &key, const QString &text) {
    const QString group = normalizedKey(section) + u'/';
    const QString path = normalizedKey(group + key);
    // Every entry QSettings may read for the key gets the text: which one it
    // reads depends on what it looked up before (it parses a section only
    // when a key is looked up under it, or all of them for a list of keys
    // or a write), and a later one may override an earlier.
    const QList<qsizetype> entries = entriesOf(path);
    bool inSection = false;
    bool same = true;
    for (qsizetype i : entries) {
        const Piece &piece = mPieces[i];
        inSection = inSection || piece.group == group;
        QString read;
        same = same && !unescapedValue(lineOf(piece).sliced(piece.eq + 1), read) &&
               textOf(read) == text;
    }
    if (inSection && same)
        return false;
    const QByteArray value = escapedValue(text);
    for (qsizetype i : entries) {
        Piece &piece = mPieces[i];
        piece.own = bytesOf(piece).first(piece.eq).toByteArray() + '=' + value;
    }
    // A look-up of the key reads its own section only.
    if (inSection)
        return true;
    qsizetype last = -1;
    for (qsizetype i = 0; i < mPieces.size(); ++i) {
        const Piece &p = mPieces[i];
        if (p.kind != Kind::Other && p.group == group)
            last = i;
    }
    const QByteArray line = entry(key, text);
    if (last >= 0)
        insertAfterLine(last, line, path);
    else
        appendSection(section, group, path, line);
    return true;
}

// What goes between the text's last line and a section added after it: the
// line end that closes that line when the file does not end with one, and a
// blank line when that line is not blank.
QByteArray IniText::leadBeforeSection(const QByteArray &eol) const {
    QByteArray lead;
    const qsizetype whole = size() - mBom;
    if (whole == 0)
        return lead;
    // The last line of the text, looked for from its end.
    for (qsizetype count = 256;; count *= 4) {
        const QByteArray tail = lastBytes(qMin(count, whole));
        QByteArray closed;
        if (!tail.endsWith('\n') && !tail.endsWith('\r'))
            closed = eol;
        QByteArray rest = tail + closed;
        rest.chop(rest.endsWith("\r\n") ? 2 : 1);
        const qsizetype lineStart = qMax(rest.lastIndexOf('\n'), rest.lastIndexOf('\r')) + 1;
        if (lineStart == 0 && count < whole)
            continue;
        lead = closed;
        if (!QByteArrayView(rest).sliced(lineStart).trimmed().isEmpty())
            lead += eol;
        return lead;
    }
}

// A section of its own at the end, after a blank line, holding `line`.
void IniText::appendSection(const QString &section, const QString &group, const QString &path,
                            const QByteArray &line) {
    const qsizetype n = data().size();
    if (!mTail.isEmpty()) {
        insertPiece(mPieces.size(), Piece{Kind::Other, n, n, mTail, group, {}, -1});
        mTail.clear();
    }
    const QByteArray eol = lineEndOf(data());
    // After a closer, a blank line: the closer's line end and one more, or
    // two when it ends the line without one (a quote).
    const auto closedLead = [&](QByteArrayView closer) -> QByteArray {
        return closer.endsWith('\n') || closer.endsWith('\r') ? eol : eol + eol;
    };
    const QByteArray header = sectionHeader(section);
    QByteArray lead = leadBeforeSection(eol);
    const QByteArray closer = closeLastLine([&](QByteArrayView written) -> QByteArray {
        return (written.isEmpty() ? lead : closedLead(written)) + header;
    });
    if (!closer.isEmpty())
        lead = closedLead(closer);
    insertPiece(mPieces.size(), Piece{Kind::Section, n, n, lead + header, group, {}, -1});
    insertPiece(mPieces.size(), Piece{Kind::Entry, n, n, eol + line, group, path,
                                      qsizetype(eol.size() + line.indexOf('='))});
    mTail = eol;
}

QList<QByteArrayView> IniText::segments() const {
    QList<QByteArrayView> out;
    const auto add = [&](QByteArrayView bytes) {
        if (!bytes.isEmpty())
            out.append(bytes);
    };
    add(QByteArrayView(mBytes).first(mBom));
    const QByteArrayView d = data();
    qsizetype at = 0;
    for (const Piece &piece : mPieces) {
        if (piece.begin > at)
            add(d.sliced(at, piece.begin - at));
        add(bytesOf(piece));
        at = qMax(at, piece.end);
    }
    add(d.sliced(at));
    add(mTail);
    return out;
}

qsizetype IniText::size() const {
    qsizetype total = 0;
    for (QByteArrayView segment : segments())
        total += segment.size();
    return total;
}

// The last `count` bytes of the text (at most all of it).
QByteArray IniText::lastBytes(qsizetype count) const {
    const QList<QByteArrayView> all = segments();
    QByteArray out;
    for (qsizetype i = all.size() - 1; i >= 0 && out.size() < count; --i) {
        const QByteArrayView segment = all[i];
        out.prepend(segment.last(qMin(segment.size(), count - out.size())));
    }
    return out;
}

QByteArray IniText::toBytes() const {
    QByteArray out;
    out.reserve(size());
    for (QByteArrayView segment : segments())
        out += segment;
    return out;
}

} // namespace platform
