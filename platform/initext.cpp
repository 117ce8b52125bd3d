// SPDX-License-Identifier: MIT
#include "initext.h"

#include <QStringDecoder>

namespace platform {

namespace {

// --- the INI text ------------------------------------------------------------

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool keyCharIsPlain(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'-' || u == u'_' || u == u'.';
}

// Keys and section names as QSettings writes them: other characters as %XX,
// or %UXXXX above U+00FF.
QString escapeKey(const QString &key) {
    QString out;
    for (QChar c : key) {
        if (keyCharIsPlain(c))
            out += c;
        else if (c.unicode() < 0x100)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%U%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString unescapeKey(QStringView key) {
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c == u'%' && i + 2 < key.size() && isHexDigit(key[i + 1]) && isHexDigit(key[i + 2])) {
            out += QChar(key.sliced(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else if (c == u'%' && i + 5 < key.size() && key[i + 1] == u'U' &&
                   isHexDigit(key[i + 2]) && isHexDigit(key[i + 3]) && isHexDigit(key[i + 4]) &&
                   isHexDigit(key[i + 5])) {
            out += QChar(key.sliced(i + 2, 4).toUShort(nullptr, 16));
            i += 5;
        } else if (c == u'\\') {
            out += u'/';
        } else {
            out += c;
        }
    }
    return out;
}

// A value as QSettings writes a text: a leading "@" doubled, backslash
// escapes, and quotes around it when blanks at either end or a comma or
// semicolon would otherwise change what it reads as.
QString escapeValue(const QString &text) {
    const QString s = text.startsWith(u'@') ? QLatin1Char('@') + text : text;
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    const bool quote = !s.isEmpty() && (s.front().isSpace() || s.back().isSpace() ||
                                        s.contains(u',') || s.contains(u';'));
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// The text a stored value reads as; nullopt for a list (an unquoted comma) or
// a typed value (a single leading "@").
std::optional<QString> unescapeValue(QStringView raw) {
    QString out;
    qsizetype keep = 0; // blanks outside quotes at the end are dropped
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'"') {
            quoted = !quoted;
            keep = out.size();
            continue;
        }
        if (!quoted && c == u',')
            return std::nullopt;
        if (!quoted && c == u';')
            break;
        if (c == u'\\' && i + 1 < raw.size()) {
            const QChar e = raw[++i];
            switch (e.unicode()) {
            case u'n':
                out += u'\n';
                break;
            case u'r':
                out += u'\r';
                break;
            case u't':
                out += u'\t';
                break;
            case u'a':
                out += u'\a';
                break;
            case u'b':
                out += u'\b';
                break;
            case u'f':
                out += u'\f';
                break;
            case u'v':
                out += u'\v';
                break;
            case u'x': {
                qsizetype n = 0;
                while (n < 4 && i + 1 + n < raw.size() && isHexDigit(raw[i + 1 + n]))
                    ++n;
                out += QChar(n ? raw.sliced(i + 1, n).toUShort(nullptr, 16) : 0);
                i += n;
                break;
            }
            default:
                out += e;
                break;
            }
            keep = out.size();
            continue;
        }
        out += c;
        if (quoted || !c.isSpace())
            keep = out.size();
    }
    out.truncate(keep);
    if (out.startsWith(QLatin1String("@@")))
        return out.sliced(1);
    if (out.startsWith(u'@'))
        return std::nullopt;
    return out;
}

} // namespace

std::optional<SettingsText> SettingsText::parse(const QByteArray &bytes) {
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decode(QStringConverter::Utf8);
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    SettingsText out;
    QString section = QStringLiteral("General");
    QList<QStringView> lines = QStringView(text).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QStringView raw : lines) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QStringView t = raw.trimmed();
        Line line;
        line.text = raw.toString();
        if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) {
            line.kind = Kind::Other;
        } else if (t.startsWith(u'[')) {
            if (!t.endsWith(u']'))
                return std::nullopt;
            line.kind = Kind::Section;
            line.name = unescapeKey(t.sliced(1, t.size() - 2));
            section = line.name;
        } else {
            const qsizetype eq = t.indexOf(u'=');
            if (eq < 0 || t.first(eq).trimmed().isEmpty())
                return std::nullopt;
            line.kind = Kind::Entry;
            line.name = unescapeKey(t.first(eq).trimmed());
        }
        line.section = section;
        out.mLines.append(line);
    }
    return out;
}

std::optional<QString> SettingsText::value(const QString &section, const QString &key) const {
    for (qsizetype i = mLines.size() - 1; i >= 0; --i) {
        const Line &line = mLines[i];
        if (line.kind == Kind::Entry && line.section == section && line.name == key) {
            const QStringView t = QStringView(line.text).trimmed();
            return unescapeValue(t.sliced(t.indexOf(u'=') + 1).trimmed());
        }
    }
    return std::nullopt;
}

void SettingsText::setValue(const QString &section, const QString &key, const QString &text) {
    Line entry;
    entry.kind = Kind::Entry;
    entry.text = escapeKey(key) + QLatin1Char('=') + escapeValue(text);
    entry.name = key;
    entry.section = section;
    bool found = false;
    qsizetype last = -1; // the section's last header or entry
    for (qsizetype i = 0; i < mLines.size(); ++i) {
        Line &line = mLines[i];
        if (line.kind == Kind::Entry && line.section == section && line.name == key) {
            line = entry;
            found = true;
        }
        if ((line.kind == Kind::Entry && line.section == section) ||
            (line.kind == Kind::Section && line.name == section))
            last = i;
    }
    if (found)
        return;
    if (last >= 0) {
        mLines.insert(last + 1, entry);
        return;
    }
    if (!mLines.isEmpty() && !mLines.back().text.trimmed().isEmpty())
        mLines.append(Line{Kind::Other, QString(), QString(), mLines.back().section});
    mLines.append(Line{Kind::Section, QLatin1Char('[') + escapeKey(section) + QLatin1Char(']'),
                       section, section});
    mLines.append(entry);
}

QByteArray SettingsText::toBytes() const {
    QByteArray out;
    for (const Line &line : mLines) {
        out += line.text.toUtf8();
        out += '\n';
    }
    return out;
}

} // namespace platform
