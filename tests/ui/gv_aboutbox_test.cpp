#include "ui/gv_aboutbox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include "lib/ucommon.h"
#include "network/gv_registry.h"
#include "support/toolwindowclicks.h"

namespace gravlin {
namespace {

class AboutBox : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The program path is set for each case and cleared after it, and program state is reset,
        // so one parameter's run leaves nothing for the next.
        setprogrampath(QCoreApplication::applicationFilePath().toStdString());
    }
    void TearDown() override {
        setprogrampath("");
        resetprogramstate();
    }
};

TEST_P(AboutBox, EveryActivationShowsTheVersion) {
    olderbuild = GetParam();
    TAboutBoxDlg dlg;
    QWidget other;
    EXPECT_EQ(dlg.ProductName->text().toStdString(), "Gravlin");
    EXPECT_EQ(dlg.Copyright->text().toStdString(), "Vantorel");
    EXPECT_EQ(dlg.Comments->text().toStdString(), "Visual network analysis software");
    gravlin::testing::activate(dlg);
    const std::string expected = olderbuild ? "2.112" : "2.141";
    EXPECT_EQ(dlg.Version->text().toStdString(), expected);
    // The label is emptied and another window is activated first, so the final check shows that
    // the second activation fills the label again.
    dlg.Version->clear();
    gravlin::testing::activate(other);
    gravlin::testing::activate(dlg);
    EXPECT_EQ(dlg.Version->text().toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(AboutBox, AboutBox, ::testing::Values(false, true));

}  // namespace
}  // namespace gravlin
