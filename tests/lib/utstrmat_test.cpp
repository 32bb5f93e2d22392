/*
 * Checks the string matrix, whose 1-based cells hold texts: numbers written into it are stored as
 * their texts, and numeric reads parse those texts, with unreadable ones counting as missing. The
 * helpers setrows and textsof fill a matrix from nested lists and read its nr by nc texts back, so
 * each test compares a whole grid. Copies, appended rows and transposes are checked to carry
 * labels, selection lists and titles along with the cells. Some tests change shared settings such
 * as allocationcap or decimalseparator, and read the errorcode left by a failed call.
 */
#include "lib/utstrmat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/utstrvec.h"
#include "testmatrix.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::intsof;
using testing::labelsof;
using testing::setints;
using testing::setlabels;
using testing::testmat;
using testing::testsvec;
using testing::testtextvec;
using texts = std::vector<std::vector<std::string>>;

// Sizes the matrix from the row count and the first row's length, so an empty list gives 0 by 0,
// then writes each text at its 1-based position (i, j).
void setrows(tstrmat& m, std::initializer_list<std::initializer_list<const char*>> values) {
    m.allocsize(static_cast<int32_t>(values.size()),
                static_cast<int32_t>(values.size() == 0 ? 0 : values.begin()->size()));
    int32_t i = 0;
    for (const auto& row : values) {
        ++i;
        int32_t j = 0;
        for (const char* x : row) m.setvalue(i, ++j, x);
    }
}

// Skips index 0 of the row list and of each row, since cells start at 1; nr 2 and nc 3 give two
// vectors of three texts.
texts textsof(const tstrmat& m) {
    texts all;
    for (int32_t i = 1; i <= m.nr; ++i)
        all.emplace_back(m.cell[i].begin() + 1, m.cell[i].begin() + 1 + m.nc);
    return all;
}

// ---- Creation and sizing ----

TEST(Tstrmat, NewMatrixHoldsTexts) {
    tstrmat m;
    EXPECT_EQ(m.dt, stringdt);
    EXPECT_EQ(m.mptr(), nullptr);
}

TEST(Tstrmat, AllocSizesRowsOfEmptyTextsAndKeepsTheOldOnes) {
    tstrmat m;
    // The last argument decides whether nr and nc follow the allocation: false reserves 2 by 3 but
    // leaves nr at 0.
    ASSERT_TRUE(m.alloc(2, 3, false));
    EXPECT_EQ(m.allocnr, 2);
    EXPECT_EQ(m.allocnc, 3);
    EXPECT_EQ(m.nr, 0);
    ASSERT_TRUE(m.alloc(2, 3, true));
    EXPECT_EQ(m.nc, 3);
    EXPECT_EQ(textsof(m), texts({{"", "", ""}, {"", "", ""}}));
    m.setvalue(2, 2, "kept");
    // Growing to 3 rows keeps the earlier texts, and rptr points at column 1 of the row, not at
    // the unused cell 0.
    ASSERT_TRUE(m.alloc(3, 3, true));
    EXPECT_EQ(m.getvalue(2, 2), "kept");
    EXPECT_EQ(m.rptr(2), &m.cell[2][1]);

    // With the cap at 100, a 50 by 50 request fails, sets errorcode 1 and leaves the matrix with
    // no cells rather than at its old size.
    allocationcap = 100;
    EXPECT_FALSE(m.alloc(50, 50, true));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(m.allocnr, 0);
    EXPECT_TRUE(m.cell.empty());
}

TEST(Tstrmat, AllocateWithZeroFillWritesZeroTexts) {
    tstrmat m;
    // Zero fill in a string matrix writes the text 0, and the later allocsize to 3 by 1 also gives
    // 0 in every cell, the new third row included.
    ASSERT_TRUE(m.allocate(2, 2, 1, true, true));
    EXPECT_EQ(textsof(m), texts({{"0", "0"}, {"0", "0"}}));
    ASSERT_TRUE(m.allocsize(3, 1));
    EXPECT_EQ(textsof(m), texts({{"0"}, {"0"}, {"0"}}));
}

// ---- Cells ----

TEST(Tstrmat, NumbersAreStoredAsText) {
    tstrmat m;
    ASSERT_TRUE(m.allocsize(2, 2));
    m.fput(1, 1, 2.5L);
    m.iput(1, 2, 7);
    // A float widened to long double keeps its binary error, so 0.1f is written with 15
    // significant digits as 0.100000001490116.
    m.fput(2, 1, static_cast<long double>(0.1f));
    m.vput(2, 2, tvariant(int32_t{-3}));
    EXPECT_EQ(textsof(m), texts({{"2.5", "7"}, {"0.100000001490116", "-3"}}));
    EXPECT_EQ(m.vget(1, 1).kind(), tvariantkind::string);
    // Writing uses the current decimalseparator, so after switching to a comma 2.5 is stored as
    // 2,5.
    decimalseparator = ',';
    m.fput(1, 1, 2.5L);
    EXPECT_EQ(m.getvalue(1, 1), "2,5");
}

TEST(Tstrmat, TextsReadAsNumbersOrMissing) {
    tstrmat m;
    setrows(m, {{"NA", "", "abc", "1.5", "12", "1E38"}});
    // Missing texts read as the Double 1e38.
    const long double na = 1e38;
    const std::vector<long double> expected = {na, na, na, 1.5L, 12, na};
    // Only 1.5 and 12 parse; NA, the empty text, abc and the text 1E38 itself all read as the
    // missing value.
    for (int32_t j = 1; j <= 6; ++j) EXPECT_EQ(m.fget(1, j), expected[j - 1]) << j;
    for (int32_t j : {1, 2, 3, 6}) {
        EXPECT_TRUE(m.isna(1, j)) << j;
        EXPECT_FALSE(m.isvalid(1, j)) << j;
    }
    EXPECT_TRUE(m.isvalid(1, 4));
    // sget formats a valid number with three decimals, while a missing cell gives the empty text.
    EXPECT_EQ(m.sget(1, 4), "1.500");
    EXPECT_EQ(m.sget(1, 1), "");
    EXPECT_EQ(m.iget(1, 5), 12);
}

TEST(Tstrmat, IgetRaisesOnTextThatIsNoInteger) {
    tstrmat m;
    setrows(m, {{"abc", "1.5"}});
    // iget raises on a word with the offending text in its message, and on a decimal text too.
    try {
        m.iget(1, 1);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not a valid integer: abc");
    }
    EXPECT_THROW(m.iget(1, 2), std::runtime_error);
}

TEST(Tstrmat, NafillWritesNAOnTheDiagonalToo) {
    tstrmat m;
    setrows(m, {{"a", "b"}, {"c", "d"}});
    // nafill(false) still overwrites the diagonal cells (1,1) and (2,2), so all four cells become
    // NA.
    m.nafill(false);
    EXPECT_EQ(textsof(m), texts({{"NA", "NA"}, {"NA", "NA"}}));
}

TEST(Tstrmat, CopyvecascolTakesTheVectorsTexts) {
    tstrmat m;
    setrows(m, {{"a", "b"}, {"c", "d"}});
    testsvec numbers;
    testing::setvalues(numbers, {2.5, 3.0});
    // A numeric vector's values arrive as texts, with 3.0 written as 3.
    EXPECT_TRUE(m.copyvecascol(numbers, 2));
    EXPECT_EQ(errorcode, 0);
    testtextvec words;
    testing::setvalues(words, {"x", "y"});
    EXPECT_TRUE(m.copyvecascol(words, 1));
    EXPECT_EQ(textsof(m), texts({{"x", "2.5"}, {"y", "3"}}));

    testtextvec longer;
    testing::setvalues(longer, {"p", "q", "r"});
    // A vector longer than nr, column 0 and column 3 past nc each fail with errorcode 1; errorcode
    // is reset before each case so every case is checked on its own, and the matrix stays
    // unchanged.
    for (const auto& [v, c] :
         std::vector<std::pair<const tvec*, int32_t>>{{&longer, 1}, {&words, 0}, {&words, 3}}) {
        errorcode = 0;
        EXPECT_FALSE(m.copyvecascol(*v, c)) << c;
        EXPECT_EQ(errorcode, 1);
    }
    EXPECT_EQ(textsof(m), texts({{"x", "2.5"}, {"y", "3"}}));
}

// ---- Copies and shape ----

TEST(Tstrmat, ACopyHoldsItsOwnTexts) {
    tstrmat source;
    setrows(source, {{"a", "b"}, {"c", "d"}});
    source.title = "S";
    tstrmat copy;
    ASSERT_TRUE(copy.copy(source));
    // Changing and freeing the source afterwards shows that the copy keeps its own texts.
    source.setvalue(1, 1, "changed");
    source.deallocate();
    EXPECT_EQ(textsof(copy), texts({{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(copy.nr, 2);

    // Any other matrix arrives through its numbers.
    testmat single;
    single.setrows({{0.5f, 1e38f}});
    // copyval writes the other matrix's float values as text, so 1e38f appears as its widened
    // float value, not as 1E38.
    ASSERT_TRUE(copy.copyval(single));
    EXPECT_EQ(textsof(copy), texts({{"0.5", "9.99999968028569E37"}}));
}

TEST(Tstrmat, AppendedRowsReadOnlyTheOtherMatrixsColumns) {
    tstrmat m;
    setrows(m, {{"1", "2", "3"}, {"4", "5", "6"}});
    tstrmat x;
    setrows(x, {{"a", "b"}});
    setlabels(x.rdvn, {"new"});
    // The appended row takes x's two columns and its row label; the third column, which x lacks,
    // is filled with 0.
    ASSERT_TRUE(m.appendrows(x));
    EXPECT_EQ(textsof(m), texts({{"1", "2", "3"}, {"4", "5", "6"}, {"a", "b", "0"}}));
    EXPECT_EQ(m.rdvn.getvalue(3), "new");
}

TEST(Tstrmat, TransposeExchangesEverything) {
    tstrmat m;
    setrows(m, {{"a", "b", "c"}, {"d", "e", "f"}});
    m.title = "T";
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.cdvn, {"c1", "c2", "c3"});
    setints(m.rdsl, {2});
    setints(m.cdsl, {3, 1});
    // Transpose swaps the cells, the allocation, the row and column labels and the rdsl and cdsl
    // lists, and prefixes the title.
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(textsof(m), texts({{"a", "d"}, {"b", "e"}, {"c", "f"}}));
    EXPECT_EQ(m.allocnr, 3);
    EXPECT_EQ(labelsof(m.rdvn), (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(labelsof(m.cdvn), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(intsof(m.rdsl), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(intsof(m.cdsl), std::vector<int32_t>{2});
    EXPECT_EQ(m.title, "Transpose of T");
    // An empty title becomes plain Transpose.
    m.title.clear();
    ASSERT_TRUE(m.transpose());
    EXPECT_EQ(m.title, "Transpose");
}

}  // namespace
}  // namespace gravlin
