/*
 * Turns numbers, strings and bit fields into the bytes of SWF structures. ByteWriter's wider
 * integers are all chained down to u8, low half first, and each call returns the writer so that
 * fields can be written in file order. BitWriter sends every field through bit(), after checking
 * the width with signedBits or unsignedBits.
 */
#include "tools/swf/bits.h"

#include <stdexcept>

namespace swf {

int signedBits(std::int32_t v)
{
    if (v == 0)
        return 0;
    // A negative value needs as many bits as its complement, which is >= 0.
    const std::uint32_t magnitude = v < 0 ? ~static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    // The extra bit is the sign: 5 takes 3 + 1 = 4 bits, and -4 has the complement 3, so 2 + 1 = 3
    // bits.
    return unsignedBits(magnitude) + 1;
}

int unsignedBits(std::uint32_t v)
{
    int bits = 0;
    for (; v != 0; v >>= 1)
        ++bits;
    return bits;
}

ByteWriter& ByteWriter::u8(std::uint8_t v)
{
    bytes_.append(static_cast<char>(v));
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t v)
{
    return u8(v & 0xFF).u8(v >> 8);
}

ByteWriter& ByteWriter::i16(std::int16_t v)
{
    return u16(static_cast<std::uint16_t>(v));
}

ByteWriter& ByteWriter::u32(std::uint32_t v)
{
    return u16(v & 0xFFFF).u16(v >> 16);
}

ByteWriter& ByteWriter::str(const QString& text)
{
    // A reader stops at the first zero byte, so an embedded one would cut the text short and shift
    // the fields after it.
    if (text.contains(QChar(0)))
        throw std::invalid_argument("SWF strings cannot hold a zero character");
    bytes_.append(text.toUtf8());
    return u8(0);
}

ByteWriter& ByteWriter::raw(const QByteArray& bytes)
{
    bytes_.append(bytes);
    return *this;
}

void BitWriter::bit(bool on)
{
    // used_ starts at 8, so the first bit opens the first byte and an unused writer yields no
    // bytes.
    if (used_ == 8) {
        bytes_.append('\0');
        used_ = 0;
    }
    if (on)
        bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> used_));
    ++used_;
}

BitWriter& BitWriter::ub(std::uint32_t value, int bits)
{
    if (bits < 0 || bits > 32 || unsignedBits(value) > bits)
        throw std::out_of_range("value does not fit its unsigned bit field");
    for (int i = bits - 1; i >= 0; --i)
        bit((value >> i) & 1);
    return *this;
}

BitWriter& BitWriter::sb(std::int32_t value, int bits)
{
    if (bits < 0 || bits > 32 || signedBits(value) > bits)
        throw std::out_of_range("value does not fit its signed bit field");
    const auto pattern = static_cast<std::uint32_t>(value);
    for (int i = bits - 1; i >= 0; --i)
        bit((pattern >> i) & 1);
    return *this;
}

QByteArray BitWriter::bytes() const
{
    return bytes_;
}

}  // namespace swf
