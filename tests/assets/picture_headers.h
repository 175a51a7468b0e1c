// Reading the fields of picture file headers, for the asset tests.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

inline int le16(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint16>(d.constData() + at); }
inline qint64 le32(const QByteArray& d, qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); }
inline int be16(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint16>(d.constData() + at); }
inline qint64 be32(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint32>(d.constData() + at); }

struct JpegFrame {
    int marker = 0;  // 0xC0 baseline, 0xC2 progressive
    int width = 0, height = 0;
};

// The first frame header of a JPEG file.
inline JpegFrame jpegFrame(const QByteArray& d)
{
    EXPECT_TRUE(d.startsWith("\xff\xd8")) << "start of image";
    for (qsizetype at = 2; at + 9 < d.size();) {
        if (quint8(d[at]) != 0xff)
            break;
        const int marker = quint8(d[at + 1]);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return {marker, be16(d, at + 7), be16(d, at + 5)};
        at += 2 + be16(d, at + 2);
    }
    ADD_FAILURE() << "no frame header";
    return {};
}
