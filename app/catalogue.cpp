// SPDX-License-Identifier: MIT
#include "catalogue.h"

#include "commandline.h"

#include "platform/filetrust.h"
#include "platform/posixutil.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The first bytes of every catalogue.
constexpr unsigned char kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                      0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};

// The blocks of a catalogue, by their tag byte.
enum Block : unsigned char {
    Contexts = 0x2f,
    Hashes = 0x42,
    Messages = 0x69,
    NumerusRules = 0x88,
    Dependencies = 0x96,
    Language = 0xa7,
};

// The records of a message, by their tag byte. Qt's reader knows no others;
// each but the end and the obsolete one is a 32-bit length and its bytes.
enum Record : unsigned char {
    End = 1,
    Translation = 3,
    Obsolete1 = 5,
    SourceText = 6,
    Context = 7,
    Comment = 8,
};

// Far larger than any catalogue Qt or the program installs (Qt's largest is
// about 320 KB), and within what QTranslator reads from memory.
constexpr qint64 kLargestCatalogue = 64 * 1024 * 1024;

// The length of a text that is not there.
constexpr quint32 kNoText = 0xffffffff;

struct Span {
    const uchar *data = nullptr;
    quint32 size = 0;
    bool present = false;
};

quint32 be32(const uchar *p) {
    return qFromBigEndian<quint32>(p);
}

quint16 be16(const uchar *p) {
    return qFromBigEndian<quint16>(p);
}

// The offsets at which the messages start, each message read up to its end
// record; or the fault.
QString messageStarts(const Span &messages, std::vector<quint32> *starts) {
    quint32 at = 0;
    while (at < messages.size) {
        starts->push_back(at);
        for (;;) {
            if (at >= messages.size)
                return QStringLiteral("a message has no end");
            const uchar tag = messages.data[at++];
            if (tag == End)
                break;
            if (tag == Obsolete1) {
                if (messages.size - at < 4)
                    return QStringLiteral("a message runs past the end of its block");
                at += 4;
                continue;
            }
            if (tag != Translation && tag != SourceText && tag != Context && tag != Comment)
                return QStringLiteral("a message has a record of an unknown kind (%1)").arg(tag);
            if (messages.size - at < 4)
                return QStringLiteral("a message runs past the end of its block");
            const quint32 length = be32(messages.data + at);
            at += 4;
            // A translation not given (a plural form left out) is written as
            // a length of all ones and no text; Qt's reader stops at it.
            if (tag == Translation && length == kNoText)
                continue;
            if (length > messages.size - at)
                return QStringLiteral("a text runs past the end of its block");
            // A translation is UTF-16.
            if (tag == Translation && (length & 1))
                return QStringLiteral("a translation has an odd number of bytes");
            at += length;
        }
    }
    return {};
}

QString indexFault(const Span &hashes, const Span &messages) {
    if (hashes.size % 8)
        return QStringLiteral("its index of messages is cut short");
    if (hashes.size && !messages.present)
        return QStringLiteral("its index names messages it does not have");
    std::vector<quint32> starts;
    if (const QString fault = messageStarts(messages, &starts); !fault.isEmpty())
        return fault;
    quint32 previous = 0;
    for (quint32 at = 0; at < hashes.size; at += 8) {
        const quint32 hash = be32(hashes.data + at);
        const quint32 offset = be32(hashes.data + at + 4);
        // Looked up by halving: out of order, texts would not be found.
        if (hash < previous)
            return QStringLiteral("its index of messages is out of order");
        previous = hash;
        if (!std::binary_search(starts.begin(), starts.end(), offset))
            return QStringLiteral("its index points elsewhere than at a message");
    }
    return {};
}

// The contexts: a table of 16-bit buckets, each 0 or the offset (in 16-bit
// units, after the table) of a list of names, each a length byte and its
// bytes, ended by a zero length.
QString contextsFault(const Span &contexts) {
    if (!contexts.present)
        return {};
    if (contexts.size < 2)
        return QStringLiteral("its table of contexts is cut short");
    const quint32 buckets = be16(contexts.data);
    // Qt divides by the table's size.
    if (buckets == 0)
        return QStringLiteral("its table of contexts is empty");
    const quint32 pool = 2 + 2 * buckets;
    if (pool > contexts.size)
        return QStringLiteral("its table of contexts is cut short");
    for (quint32 bucket = 0; bucket < buckets; ++bucket) {
        const quint32 offset = be16(contexts.data + 2 + 2 * bucket);
        if (offset == 0)
            continue;
        quint32 at = pool + 2 * offset;
        for (;;) {
            if (at >= contexts.size)
                return QStringLiteral("a context's name runs past the end of its block");
            const quint32 length = contexts.data[at++];
            if (length == 0)
                break;
            if (length > contexts.size - at)
                return QStringLiteral("a context's name runs past the end of its block");
            at += length;
        }
    }
    return {};
}

// The path with every link resolved, or the reason it has none.
QString resolved(const QString &path, QString *reason) {
    char real[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), real)) {
        *reason = QStringLiteral("%1: %2").arg(path, platform::posix::errnoText(errno));
        return {};
    }
    return QFile::decodeName(real);
}

// The file's bytes, once it and every directory it is in may be trusted; or
// the reason it is not read.
QString readTrusted(const QString &path, QByteArray *bytes) {
    QString reason;
    const QString real = resolved(path, &reason);
    if (real.isEmpty())
        return reason;
    if (const QString why = platform::untrustedFileReason(real); !why.isEmpty())
        return why;
    // Not blocking on a pipe put in its place; never through a link.
    const int fd =
        ::open(QFile::encodeName(real).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(real, platform::posix::errnoText(errno));
    struct stat st;
    QString fault;
    if (::fstat(fd, &st) != 0)
        fault = QStringLiteral("%1: %2").arg(real, platform::posix::errnoText(errno));
    else if (!S_ISREG(st.st_mode))
        fault = QStringLiteral("%1 is not a file").arg(real);
    else if (st.st_size > kLargestCatalogue)
        fault = QStringLiteral("%1 is too large for a catalogue").arg(real);
    if (fault.isEmpty()) {
        bytes->resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < bytes->size()) {
            const ssize_t got = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                fault = got < 0
                            ? QStringLiteral("%1: %2").arg(real, platform::posix::errnoText(errno))
                            : QStringLiteral("%1 became shorter while it was read").arg(real);
                break;
            }
            done += got;
        }
    }
    ::close(fd);
    if (!fault.isEmpty())
        bytes->clear();
    return fault;
}

void passOver(const QString &file, const QString &reason) {
    std::fprintf(stderr, "%s: catalogue %s passed over: %s\n", cli::kCommandName,
                 QFile::encodeName(cli::printableArgument(file)).constData(),
                 cli::printableArgument(reason).toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

QString catalogueStructureFault(QByteArrayView data) {
    const auto *bytes = reinterpret_cast<const uchar *>(data.data());
    const qsizetype size = data.size();
    if (size < qsizetype(sizeof kMagic) || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return QStringLiteral("it is not a catalogue");
    if (size > kLargestCatalogue)
        return QStringLiteral("it is too large for a catalogue");
    // The blocks, walked as Qt walks them: a tag byte and a 32-bit length;
    // a zero tag or length, or fewer than six bytes left, ends them.
    Span contexts, hashes, messages, numerus, language;
    qsizetype at = sizeof kMagic;
    while (size - at > 5) {
        const uchar tag = bytes[at];
        const quint32 length = be32(bytes + at + 1);
        at += 5;
        if (tag == 0 || length == 0)
            break;
        if (length > quint64(size - at))
            return QStringLiteral("a block runs past its end");
        Span *span = nullptr;
        switch (tag) {
        case Contexts:
            span = &contexts;
            break;
        case Hashes:
            span = &hashes;
            break;
        case Messages:
            span = &messages;
            break;
        case NumerusRules:
            span = &numerus;
            break;
        case Language:
            span = &language;
            break;
        case Dependencies:
            return QStringLiteral("it names other catalogues to be loaded with it");
        default:
            // Qt passes over a block it does not know.
            break;
        }
        if (span) {
            if (span->present)
                return QStringLiteral("it has a block twice (%1)").arg(tag);
            *span = {bytes + at, length, true};
        }
        at += length;
    }
    if (const QString fault = indexFault(hashes, messages); !fault.isEmpty())
        return fault;
    // The plural rules Qt checks itself as it loads them.
    return contextsFault(contexts);
}

QStringList catalogueCandidates(const QLocale &locale, const QString &name,
                                const QString &directory) {
    QStringList languages = locale.uiLanguages();
    for (qsizetype i = languages.size() - 1; i >= 0; --i) {
        const QString lower = languages.at(i).toLower();
        if (lower != languages.at(i))
            languages.insert(i + 1, lower);
    }
    const QString base = QDir(directory).filePath(name + QLatin1Char('_'));
    QStringList out;
    const auto add = [&out, &base](const QString &language) {
        const QString file = base + language + QStringLiteral(".qm");
        if (!out.contains(file))
            out.append(file);
    };
    for (QString &language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        add(language);
    }
    for (const QString &language : std::as_const(languages)) {
        QStringView shorter = language;
        for (qsizetype cut = shorter.lastIndexOf(u'_'); cut > 0; cut = shorter.lastIndexOf(u'_')) {
            shorter = shorter.left(cut);
            add(shorter.toString());
        }
    }
    return out;
}

bool Catalogue::load(const QLocale &locale, const QString &name, const QString &directory) {
    // A catalogue loaded before goes first: the translator reads from its bytes.
    (void)mTranslator.load(nullptr, 0);
    mData.clear();
    mFile.clear();
    for (const QString &candidate : catalogueCandidates(locale, name, directory)) {
        struct stat st;
        if (::stat(QFile::encodeName(candidate).constData(), &st) != 0 && errno == ENOENT)
            continue;
        QString reason = readTrusted(candidate, &mData);
        if (reason.isEmpty())
            reason = catalogueStructureFault(mData);
        if (reason.isEmpty() &&
            !mTranslator.load(reinterpret_cast<const uchar *>(mData.constData()),
                              int(mData.size())))
            reason = QStringLiteral("Qt cannot read it");
        if (!reason.isEmpty()) {
            mData.clear();
            passOver(candidate, reason);
            return false;
        }
        mFile = candidate;
        return true;
    }
    return false;
}
