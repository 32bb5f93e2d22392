/*
 * Checks that colours convert to and from QColor with red in the low byte, and that
 * scopedcolorchooser swaps a queued double in for chooser() and puts the earlier chooser back when
 * it ends.
 */
#include "ui/colorchooser.h"

#include <gtest/gtest.h>

#include <QColor>

#include "support/queuedcolorchooser.h"

namespace gravlin {
namespace {

TEST(ColorChooser, ColoursCrossToQtAndBackByteForByte) {
    // 0x00BBGGRR: red is the low byte.
    EXPECT_EQ(toqcolor(clRed), QColor(255, 0, 0));
    // 0x00336699 splits as blue 0x33, green 0x66, red 0x99.
    EXPECT_EQ(toqcolor(0x00336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(fromqcolor(QColor(0x99, 0x66, 0x33)), 0x00336699);
    // A system colour crosses as the plain colour it stands for.
    EXPECT_EQ(fromqcolor(toqcolor(clBtnFace)), colortorgb(clBtnFace));
}

TEST(ColorChooser, AGuardInstallsADoubleAndPutsTheQtChooserBack) {
    colorchooser* qt = &chooser();
    {
        queuedcolorchooser queued;
        queued.answers = {clBlue, std::nullopt};
        scopedcolorchooser guard(&queued);
        EXPECT_EQ(chooser().choose(clRed, nullptr), std::optional<TColor>(clBlue));
        EXPECT_EQ(chooser().choose(clGreen, nullptr), std::nullopt);
        // The emptied queue keeps answering nothing, yet each call still records its start colour.
        EXPECT_EQ(chooser().choose(clGreen, nullptr), std::nullopt);
        EXPECT_EQ(queued.starts, (std::vector<TColor>{clRed, clGreen, clGreen}));
    }
    EXPECT_EQ(&chooser(), qt);
}

}  // namespace
}  // namespace gravlin
