// Byte and bit writing for SWF structures: little-endian integers, UTF-8
// strings, and bit fields packed most significant bit first.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace swf {

// Width of the smallest bit field that holds v as a signed number, sign bit
// included. Zero needs no bits at all.
int signedBits(std::int32_t v);
// Width of the smallest bit field that holds v as an unsigned number.
int unsignedBits(std::uint32_t v);

class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t v);
    ByteWriter& u16(std::uint16_t v);
    ByteWriter& i16(std::int16_t v);
    ByteWriter& u32(std::uint32_t v);
    // UTF-8 text ended by a zero byte. Throws for texts with a zero character.
    ByteWriter& str(const QString& text);
    ByteWriter& raw(const QByteArray& bytes);

    const QByteArray& bytes() const { return bytes_; }
    qsizetype size() const { return bytes_.size(); }

private:
    QByteArray bytes_;
};

class BitWriter {
public:
    // Unsigned field; throws std::out_of_range when value needs more bits.
    BitWriter& ub(std::uint32_t value, int bits);
    // Signed field in two's complement; throws when value does not fit.
    BitWriter& sb(std::int32_t value, int bits);
    BitWriter& flag(bool on) { return ub(on ? 1 : 0, 1); }
    // The bytes written so far, the last one padded with zero bits.
    QByteArray bytes() const;

private:
    void bit(bool on);

    QByteArray bytes_;
    int used_ = 8;  // bits used in the last byte
};

}  // namespace swf
