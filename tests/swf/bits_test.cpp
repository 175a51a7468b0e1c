// Bit fields: the widths chosen for values, signed values, padding.
#include "swf_reader.h"
#include "tools/swf/bits.h"
#include "tools/swf/movie.h"

#include <gtest/gtest.h>
#include <climits>
#include <stdexcept>

namespace {

TEST(BitWidths, SmallestFieldThatHoldsTheValue)
{
    // signedWidth counts the sign bit.
    struct Case {
        std::int32_t value;
        int signedWidth;
    };
    // The negative side reaches one further than the positive, so both limits are tried: 63 needs
    // six bits and a sign, 7 in all, and -64 still fits in 7, while 64 and -65 need 8. Zero needs
    // no bits, and -1 is a lone sign bit.
    for (const Case& c : {Case{0, 0}, {1, 2}, {-1, 1}, {-2, 2}, {2, 3}, {63, 7}, {64, 8}, {-64, 7}, {-65, 8},
                          {5000, 14}, {-5000, 14}, {INT32_MAX, 32}, {INT32_MIN, 32}})
        EXPECT_EQ(swf::signedBits(c.value), c.signedWidth) << c.value;
    // Without a sign bit the limit falls at the power of two: 255 fits in 8 bits, 256 needs 9.
    for (auto [value, width] : {std::pair{0u, 0}, {1u, 1}, {2u, 2}, {255u, 8}, {256u, 9}, {UINT32_MAX, 32}})
        EXPECT_EQ(swf::unsignedBits(value), width) << value;
}

TEST(BitWriter, ValuesAtTheirSmallestWidthReadBackAndPadWithZeros)
{
    // The widths are 1, 2, 7, 7, 8, 8, 0, 32, 32 and 14, so most fields start in the middle of a
    // byte. The zero takes no bits and must not shift what follows.
    const std::int32_t values[] = {-1, 1, -64, 63, -65, 64, 0, INT32_MIN, INT32_MAX, -5000};
    swf::BitWriter w;
    int total = 0;
    for (std::int32_t v : values) {
        w.sb(v, swf::signedBits(v));
        total += swf::signedBits(v);
    }
    w.ub(5, 3);
    total += 3;
    const QByteArray bytes = w.bytes();
    // With the 3-bit field there are 114 bits, which round up to 15 bytes and leave 6 bits of
    // padding.
    ASSERT_EQ(bytes.size(), (total + 7) / 8);

    swfread::BitReader r(bytes);
    for (std::int32_t v : values)
        EXPECT_EQ(r.sb(swf::signedBits(v)), v);
    EXPECT_EQ(r.ub(3), 5u);
    const int padding = bytes.size() * 8 - total;
    EXPECT_EQ(r.ub(padding), 0u) << "padding bits must be zero";
}

TEST(BitWriter, FieldsArePackedMostSignificantBitFirst)
{
    EXPECT_EQ(swf::BitWriter().ub(1, 1).bytes(), QByteArray("\x80", 1));
    // -2 in three bits is 110, and the 1 makes 1101; four zeros fill the byte to 0xD0.
    EXPECT_EQ(swf::BitWriter().sb(-2, 3).ub(1, 1).bytes(), QByteArray("\xD0", 1));  // 110 1, then padding
    EXPECT_EQ(swf::BitWriter().ub(0x1FF, 9).bytes(), QByteArray("\xFF\x80", 2));
    EXPECT_TRUE(swf::BitWriter().ub(0, 0).bytes().isEmpty());
}

TEST(BitWriter, RefusesValuesTooWideForTheirField)
{
    // Seven signed bits hold -64 to 63, a field of no bits holds just 0, and four unsigned bits
    // end at 15.
    EXPECT_THROW(swf::BitWriter().sb(64, 7), std::out_of_range);
    EXPECT_THROW(swf::BitWriter().sb(-65, 7), std::out_of_range);
    EXPECT_THROW(swf::BitWriter().sb(-1, 0), std::out_of_range);
    EXPECT_THROW(swf::BitWriter().ub(16, 4), std::out_of_range);
    EXPECT_NO_THROW(swf::BitWriter().sb(-64, 7).sb(63, 7).ub(15, 4));
}

TEST(BitStructures, FrameRectMatchesTheWellKnownEncoding)
{
    // A 550 x 400 stage is the classic header RECT 78 00 05 5F 00 00 0F A0 00.
    const QByteArray file = swf::Movie(550, 400).write();
    // The frame follows the 8-byte header. 550 pixels are 11000 twips, 15 bits with the sign, so
    // the RECT takes 5 + 4 * 15 = 65 bits, or 9 bytes. The explicit length keeps the zero bytes in
    // the literal.
    EXPECT_EQ(file.mid(8, 9), QByteArray("\x78\x00\x05\x5F\x00\x00\x0F\xA0\x00", 9));
}

TEST(BitStructures, NegativeAndZeroTranslationsReadBack)
{
    swf::Movie m(100, 100);
    const auto shape = m.rect({10, 10}, {});
    m.place(shape, -3.5, -0.05);
    m.place(shape, 0, 0);
    // Both coordinates share one field width, so x, which needs 15 bits, must be written in the 16
    // that y needs.
    m.place(shape, 819.15, -1638.4);  // 16383 and -32768 twips
    const swfread::Movie read = swfread::parse(m.write());
    ASSERT_EQ(read.placements.size(), 3u);
    EXPECT_EQ(read.placements[0].at.x, -70);
    EXPECT_EQ(read.placements[0].at.y, -1);
    EXPECT_EQ(read.placements[1].at.x, 0);
    EXPECT_EQ(read.placements[1].at.y, 0);
    EXPECT_EQ(read.placements[2].at.x, 16383);
    EXPECT_EQ(read.placements[2].at.y, -32768);
}

}  // namespace
