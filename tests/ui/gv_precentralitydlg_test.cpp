/*
 * Checks that OK in the PRE centrality dialog, on the three-node path 1-2-3, computes and stores a
 * "Length Betweenness" attribute, closes the dialog, and asks the host for exactly one refresh,
 * recorded as "nodes".
 */
#include "ui/gv_precentralitydlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using texts = std::vector<std::string>;

TEST(TPREcentralityDlgTest, OkStoresLengthBetweennessAndRefreshesTheNodeSelector) {
    // The recording host is installed for the test's scope, so host.calls collects each request
    // the dialog makes.
    recordinghost host;
    tscopedhost installed{host};
    for (int32_t i = 1; i <= 3; ++i) graph.addnode(10 * i, 10 * i, "");
    graph.addlink(1, 2, 1, 1);
    graph.addlink(2, 3, 1, 1);
    TPREcentralityDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("PRE Centrality Measures"));
    EXPECT_EQ(dlg.CheckListBox1->item(0)->text(), QString("Length Betweenness"));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_GE(graph.GetAttributePosition("Length Betweenness", false), 0);
    EXPECT_EQ(host.calls, texts{"nodes"});
}

}  // namespace
}  // namespace gravlin
