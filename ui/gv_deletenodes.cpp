/*
 * Builds the delete/restore form shared by nodes and ties; ties_ picks the captions, the note and
 * whether OK calls deleterestoreties or deleterestorenodes. Both radio groups start at index 2.
 * open presets the groups before exec, FormActivate switches to "Selected" and "inactive" when a
 * node is selected, and OK applies the change, shows any refusal, resets both groups to index 2
 * and accepts. Each public constructor records its object in a global pointer that its destructor
 * clears.
 */
#include "ui/gv_deletenodes.h"

#include <QLabel>
#include <QPushButton>

#include "lib/umessages.h"
#include "network/gv_data.h"
#include "network/gv_transform.h"

namespace gravlin {

// Set by the matching constructor and nulled by the destructor only while it still points at that
// object.
TDeleteNodes* DeleteNodes = nullptr;
Tdeleteties* deleteties = nullptr;

namespace {

// Index 2 of both groups ("Inactive ..." and "active"), the preset at construction and after every
// OK.
constexpr int presetindex = 2;
// Indexes FormActivate uses: "Selected ..." in the first group and "inactive" in the second.
constexpr int whichselected = 0;
constexpr int tostatusinactive = 1;

}  // namespace

// Only this public constructor sets DeleteNodes; Tdeleteties goes through the protected one, so a
// ties form never overwrites it.
TDeleteNodes::TDeleteNodes(QWidget* parent) : TDeleteNodes(false, parent) {
    setObjectName(QStringLiteral("DeleteNodes"));
    DeleteNodes = this;
}

TDeleteNodes::TDeleteNodes(bool ties, QWidget* parent) : tformdialog(parent), ties_(ties) {
    setWindowTitle(ties ? QStringLiteral("Remove / Restore Ties")
                        : QStringLiteral("Delete/Restore Nodes"));
    resize(scaled(460), scaled(280));
    note = new QLabel(
        ties ? QStringLiteral("Active ties are visible ties. Inactive ties and dead ties are "
                              "invisible. Inactive ties get restored when you click on a "
                              "different relation in the Rels tab. Dead ties can only be "
                              "restored here. ")
             : QStringLiteral("Active nodes are visible nodes. Inactive nodes are invisible but "
                              "can be restored via the checkboxes in the Nodes tab. Dead nodes "
                              "can only be restored here."),
        this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    note->setGeometry(scaled(8), scaled(8), scaled(444), scaled(72));
    selection = ties ? new tradiogroup(QStringLiteral("Which ties to work on:"),
                                       {"Selected", "Active", "Inactive", "Dead"}, presetindex, 1,
                                       this)
                     : new tradiogroup(QStringLiteral("Which Nodes to Work on:"),
                                       {"Selected nodes", "All active nodes", "Inactive nodes",
                                        "Dead nodes"},
                                       presetindex, 1, this);
    selection->setObjectName(QStringLiteral("selection"));
    selection->setGeometry(scaled(8), scaled(88), scaled(200), scaled(116));
    Method = new tradiogroup(QStringLiteral("Change Status to:"), {"dead", "inactive", "active"},
                             presetindex, 1, this);
    Method->setObjectName(QStringLiteral("Method"));
    Method->setGeometry(scaled(220), scaled(88), scaled(140), scaled(94));
    OKBtn = designbutton(this, "OKBtn", "OK", 376, 96);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
}

TDeleteNodes::~TDeleteNodes() {
    // Compares first, so destroying another instance leaves the recorded one in place.
    if (DeleteNodes == this) DeleteNodes = nullptr;
}

// A negative argument leaves that group unchanged; e.g. open(2, 0) on the nodes form picks
// "Inactive nodes" and "dead" before exec.
int TDeleteNodes::open(int32_t which, int32_t method) {
    if (which >= 0) selection->setitemindex(which);
    if (method >= 0) Method->setitemindex(method);
    return exec();
}

void TDeleteNodes::FormActivate() {
    // Acts only when graph reports a selection, so the presets from open otherwise stay; the check
    // is the same on the ties form.
    if (!graph.getanyselected()) return;
    selection->setitemindex(whichselected);
    Method->setitemindex(tostatusinactive);
}

void TDeleteNodes::OKBtnClick() {
    // The two group indexes pass unchanged as which and status.
    const int which = selection->itemindex(), status = Method->itemindex();
    const std::string refused =
        ties_ ? deleterestoreties(which, status) : deleterestorenodes(which, status);
    // An empty string means the change applied; otherwise the text is shown in a plain OK box, and
    // the groups are reset and the dialog closed either way.
    if (!refused.empty()) messages().box(boxkind::plain, refused, boxbuttons::ok);
    selection->setitemindex(presetindex);
    Method->setitemindex(presetindex);
    accept();
}

// The ties form: the protected constructor with ties true, recorded in deleteties instead of
// DeleteNodes.
Tdeleteties::Tdeleteties(QWidget* parent) : TDeleteNodes(true, parent) {
    setObjectName(QStringLiteral("deleteties"));
    deleteties = this;
}

Tdeleteties::~Tdeleteties() {
    if (deleteties == this) deleteties = nullptr;
}

}  // namespace gravlin
