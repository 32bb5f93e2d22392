/*
 * Holds the open-file dialog's state and runs a load from it. setname guesses a format code from
 * the file name, or from a ".txt" file's first line. setformat and adjusttype then enable and
 * check the kinds that suit that format. run settles the name, browsing when it names a folder,
 * and refuses a format and kind pair with no loader. It then hands the pair to load under a
 * message counter, so a failure the loader did not report still gets an error box. On success run
 * sets the caption, lays out or draws, and stores the registry entries; on failure it puts the
 * previous file names and the tie cutoff back.
 */
#include "network/gv_openfile.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "datasets/utmatds.h"
#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utextio.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_registry.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"

namespace gravlin {

// Indexed by format code, so the order must match the comma items of knownextensions.
const std::array<const char*, 6> fileformatitems = {
    "Tabrix (*.##h,*.##d)",    "VNA (*.vna)",         "DL (*.dl)", "Pajek Network (*.net)",
    "Pajek Partition (*.clu)", "Pajek Vector (*.vec)"};

// Indexed by tkind code.
const std::array<const char*, 5> filekindcaptions = {"1-Mode Network(s)", "Network with Attributes",
                                                     "2-Mode Network", "Node Attribute(s)",
                                                     "Node Coordinates"};

namespace {

// Networks below this many nodes are laid out after a load.
constexpr int32_t layoutlimit = 300;

// Shows an OK-only plain box through whichever message service is installed at the time.
void plainmessage(const std::string& text) {
    messages().box(boxkind::plain, text, boxbuttons::ok);
}

// Passes everything on to the service installed before it and counts the boxes, so that the
// load can tell whether the loader reported its failure itself.
class countingmessages : public forwardingmessages {
public:
    // Counts before forwarding, so a box counts even if the forwarded call throws.
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        ++boxes;
        return forwardingmessages::box(kind, text, buttons);
    }

    int boxes = 0;
};

// The text of a line without the blanks and commas around it.
std::string trimblanksandcommas(const std::string& s) {
    // Blanks, tabs and commas are stripped from both ends only; e.g. ", *Vertices 3 ," gives
    // "*Vertices 3". All-blank input gives "".
    std::size_t first = 0, last = s.size();
    auto skip = [](char c) { return c == ' ' || c == ',' || c == '\t'; };
    while (first < last && skip(s[first])) ++first;
    while (last > first && skip(s[last - 1])) --last;
    return s.substr(first, last - first);
}

// The extension of the file-name part ("" when it has none).
std::string extensionof(const std::string& fn) {
    // Only the file-name part is searched, so a dot in a folder name gives no extension; the last
    // dot wins, e.g. "x.tar.net" gives ".net".
    const std::string base = filenamepart(fn);
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos ? std::string() : base.substr(dot);
}

}  // namespace

// Example: "data\\x.vna" with current folder /home/u gives "/home/u/data/x/". Trailing slashes are
// dropped before the dot search, and a dot counts only after the last slash.
std::string folderform(const std::string& name) {
    namespace fs = std::filesystem;
    std::string text = replacechar(name, U'\\', U'/');
    std::string path = fs::absolute(fs::path(text)).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path + "/";
}

// The tie cutoff's minimum text depends on the build; the default layout is the program's spring
// embedding.
topenfile::topenfile() : mintext(olderbuild ? "0.0" : "-99") {
    // Key positions are the format codes: the first comma item holds both dataset extensions (code
    // 0), and ".txt" lands at 6, which getfiletype settles by the file's content.
    knownextensions.setcommatext(".##h|.##d,.vna,.dl,.net,.clu,.vec,.txt");
    layout = [] { springembedding(false, componentdistance, maxiterations, squareddistances); };
}

int32_t topenfile::getfiletype(const std::string& fn) const {
    // No extension looks up as a dataset header.
    const int32_t type = knownextensions.findkey(extensionof(fn));
    // Codes 0..5 come straight from the extension; anything else that is not 6 (including a failed
    // lookup) is -1.
    if (type != 6) return type <= 5 ? type : -1;
    textrec f;
    f.assign(fn);
    // An unreadable ".txt" file is -1 rather than an error.
    if (f.reset() != 0) return -1;
    const std::string line = trimblanksandcommas(f.readln());
    f.close();
    // Only the first line is read, and it is closed before the match.
    if (matchkey(line, "*", true)) return 1;
    if (matchkey(line, "@dl", true)) return 2;
    return -1;
}

void topenfile::setkind(int32_t kind) {
    // Exactly one kind ends checked when kind is 0..4; any other value unchecks them all, and
    // checkedkind then reports onemode.
    for (std::size_t k = 0; k < kindchecked.size(); ++k) kindchecked[k] = int32_t(k) == kind;
}

int32_t topenfile::checkedkind() const {
    // The search order is not the code order: attributes is tested before withattributes.
    for (int32_t kind : {onemode, attributes, withattributes, twomode, coordinates})
        if (kindchecked[std::size_t(kind)]) return kind;
    return onemode;
}

void topenfile::adjusttype() {
    // Coordinates is never enabled or disabled here, so it keeps its last state.
    auto enable = [this](bool one, bool with, bool two, bool attr) {
        kindenabled[onemode] = one;
        kindenabled[withattributes] = with;
        kindenabled[twomode] = two;
        kindenabled[attributes] = attr;
    };
    // Each case moves the check off a kind it disables, so a disabled kind is never the checked
    // one; format -1 changes nothing.
    switch (format) {
        case 0:
        case 2:
            enable(true, false, true, true);
            if (kindchecked[withattributes]) setkind(onemode);
            break;
        case 1:
            enable(false, true, false, true);
            if (kindchecked[onemode] || kindchecked[twomode]) setkind(withattributes);
            break;
        case 3:
            enable(true, false, true, false);
            if (kindchecked[attributes] || kindchecked[withattributes]) setkind(onemode);
            break;
        case 4:
        case 5:
            enable(false, false, false, true);
            // Partition and vector files can only be attributes, so the check is forced, whatever
            // was checked.
            setkind(attributes);
            break;
        default:
            break;
    }
}

void topenfile::setname(const std::string& fn) {
    // The format follows every name change, so a typed name overrides a format chosen earlier.
    name = fn;
    setformat(getfiletype(fn));
}

void topenfile::setformat(int32_t index) {
    format = index;
    // Only the dataset format uses the min/max tie-value edits.
    valuesvisible = format == 0;
    adjusttype();
}

bool topenfile::refused(int32_t kind) const {
    // Only the pairs with a loader go on: anything else would report success with nothing
    // loaded.
    if (format < 0) {
        // format is -1 when getfiletype found neither a known extension nor a recognised ".txt"
        // first line.
        plainmessage("Unable to ascertain filetype -- make sure to use std extensions.");
        return true;
    }
    bool loads = false;
    switch (format) {
        case 0:
        case 2:
            loads = kind == onemode || kind == twomode || kind == attributes;
            break;
        case 1:
            // VNA loads every kind but coordinates, so only coordinates with VNA reaches the
            // "Programmer error" box below.
            loads = kind != coordinates;
            break;
        case 3:
            loads = kind == onemode || kind == twomode;
            break;
        default:
            // Covers partition and vector files (codes 4 and 5).
            loads = kind == attributes;
            break;
    }
    if (loads) return false;
    if (format == 1) {
        plainmessage("Programmer error " + intstr(kind, 0));
    } else {
        // Example: a Pajek network file as attributes gives "Cannot open a Pajek Network (*.net)
        // file as Node Attribute(s).".
        plainmessage(std::string("Cannot open a ") + fileformatitems[std::size_t(format)] +
                     " file as " + filekindcaptions[std::size_t(kind)] + ".");
    }
    return true;
}

bool topenfile::load(int32_t kind, float minvalue, float maxvalue, bool& dolayout) {
    bool hascoords = false;
    bool ok = false;
    switch (format) {
        case 0:
            // Attribute loads never ask for a layout, so dolayout stays as the caller set it.
            if (kind == attributes) return loadattributes(1);
            if (kind == twomode) {
                ok = olderbuild ? loadtwomodedataset(0, 1E37f)
                                : loadtwomodedataset(minvalue, maxvalue);
                // A two-mode load is laid out when it has fewer than layoutlimit nodes, with no
                // test for loaded coordinates.
                dolayout = ok && graph.np < layoutlimit;
                return ok;
            }
            // One-mode and with-attributes kinds both end here; coordinates is refused before load
            // is reached.
            ok = loadnetwork(hascoords, 1, minvalue, maxvalue);
            dolayout = ok && graph.np < layoutlimit && !hascoords;
            return ok;
        case 1:
            // Each VNA kind but attributes goes to the whole-file VNA reader; the kind checks in
            // refused keep coordinates out.
            return kind == attributes ? loadattributetable() : loadvna(name);
        case 2:
            if (kind == attributes) return loadattributes(3);
            if (kind == twomode) {
                ok = loadtwomode(3);
                dolayout = ok && graph.np < layoutlimit;
                return ok;
            }
            // The DL network load ignores the dialog's tie window and uses fixed bounds.
            ok = loadnetwork(hascoords, 3, olderbuild ? 0.0001f : 0.00001f, 1E36f);
            dolayout = ok && graph.np < layoutlimit && !hascoords;
            return ok;
        case 3:
            // The reader takes one- and two-mode files alike, by their header.
            if (!readpajekgraph(networkfile, graph, hascoords)) return false;
            // readpajekgraph fills graph directly, so the data change is announced here rather
            // than inside a loader.
            datachanged();
            if (!hascoords) {
                // A large network without coordinates gets random places instead of a layout,
                // keeping the load quick.
                if (graph.np >= layoutlimit)
                    graph.setcoordinatesrandomly();
                else
                    dolayout = true;
            }
            return true;
        default:
            // Formats 4 and 5, the only ones refused leaves for this branch.
            return loadattributes(2);
    }
}

std::string loadedcaption(const std::string& network, const std::string& attributes) {
    std::string text =
        "Gravlin " + getversiontext(programpath()) + " - " + datasetbasename(network);
    // An empty attribute name leaves the caption ending at the network's name.
    if (!attributes.empty()) text += " and " + datasetbasename(attributes);
    return text;
}

bool topenfile::run(const tbrowser& browse) {
    // Cleared first, so a non-zero code afterwards always belongs to this run.
    errorcode = 0;
    // Saved so that a refusal or a failed load can put the user's cutoff back.
    const std::string savedcutoff = networkhost().tieselectorcutofftext();
    float minvalue = 0, maxvalue = 0;
    int32_t kind = onemode;
    // Repeats only after a folder name led to a chosen file; each pass reads the options and the
    // checked kind again for the new name.
    while (true) {
        // The global options and tie window are copied from the dialog on every pass, before the
        // loader reads them.
        networkhost().settiecutofftext(olderbuild ? mintext : "0");
        ignorereflexive = ignorereflexiveties;
        ignoremissing = ignoremissingvalues;
        if (!olderbuild) ignorezeros = ignorezeroes;
        minvalue = float(getfloatdef(mintext, 0));
        if (olderbuild) {
            maxvalue = float(getfloatdef(maxtext, 0));
        } else if (!trystrtofloat(maxtext, maxvalue)) {
            // An unreadable maximum means no upper bound rather than 0.
            maxvalue = 1E37f;
        }
        kind = checkedkind();
        if (format == 0) {
            // A dataset name is turned into its header file name before the existence test.
            name = headerfilename(name);
            if (existsfile(name)) {
                try {
                    tsmatds header;
                    if (header.loadhdr(name)) {
                        const bool twomodeshape =
                            olderbuild ? header.nr != header.nc : !header.Is1mode();
                        // A non-square or non-one-mode header upgrades a one-mode choice to
                        // two-mode; other choices stand.
                        if (twomodeshape && kind == onemode) kind = twomode;
                    }
                } catch (const std::exception&) {
                    // The load reads the header again and reports what is wrong with it.
                }
            }
        }
        if (existsfile(name)) break;
        // A name that is not an existing file is tried as a folder; e.g. "nets/a.net" is tried as
        // "…/nets/a/".
        name = folderform(name);
        std::error_code ec;
        if (!std::filesystem::is_directory(name, ec)) {
            plainmessage("File not found: " + name);
            // false keeps the dialog open so the name can be corrected.
            return false;
        }
        // A failure to change folder is ignored (ec); the browser still starts there.
        std::filesystem::current_path(name, ec);
        browserfolder = name;
        const std::optional<std::string> chosen = browse(name);
        // A cancelled browse closes the dialog with nothing loaded.
        if (!chosen) return true;
        // setname re-guesses the format, which the next pass uses.
        setname(*chosen);
    }

    if (refused(kind)) {
        networkhost().settiecutofftext(savedcutoff);
        errorcode = 2;
        // Only a refusal sets errorcode 2 and keeps the dialog open.
        return false;
    }
    const std::string savednetworkfile = networkfile;
    const std::string savedattributefile = attributefile;
    if (kind == attributes) {
        // Attributes attach to a loaded network, so there is nothing to attach them to yet.
        if (!networkloaded) {
            plainmessage("Need to open a network dataset first.");
            return false;
        }
        attributefile = name;
    } else {
        // Declining the replacement closes the dialog without loading.
        if (!networkhost().confirmreplace()) return true;
        // The file names are set before the load, so the loaders can read them; they are restored
        // below on failure.
        networkfile = name;
    }

    bool dolayout = false;
    bool ok = false;
    int boxes = 0;
    {
        // The counter is installed only for the load's scope; the service in place before comes
        // back at the closing brace.
        countingmessages counter;
        scopedmessageservice counting(&counter);
        const busyscope reading;
        try {
            ok = load(kind, minvalue, maxvalue, dolayout);
        } catch (const std::exception& e) {
            errormsg(e.what());
            ok = false;
        }
        // Read inside the scope, while the counter is still alive.
        boxes = counter.boxes;
    }
    // A loader may report failure through errorcode while returning true; both mean failure.
    if (!ok || errorcode != 0) {
        if (errorcode == 0) errorcode = 1;
        // The generic box appears only when the loader stayed silent, so the user never sees two
        // reports of one failure.
        if (boxes == 0) errormsg("Unable to load " + name);
        networkfile = savednetworkfile;
        attributefile = savedattributefile;
        networkhost().settiecutofftext(savedcutoff);
        // true closes the dialog even after a failed load.
        return true;
    }

    // A new network drops any attributes of the previous one.
    if (kind != attributes) attributefile.clear();
    networkhost().applynodeselector();
    networkhost().setcaption(loadedcaption(networkfile, attributefile));
    if (olderbuild) networkhost().refitdrawing();
    if (dolayout) {
        // No Stop dialog shows, but nothing else may start while the layout pumps events.
        networkhost().holdinput();
        // The layout lets events through, so input is held until it finishes.
        layout();
        networkhost().closestopdialog();
    } else {
        graph.draw(true);
    }
    lastfile = name;
    putregstring("LastFile", lastfile);
    networkhost().refitdrawing();
    // Only a network load marks the file as saved; an attribute load leaves the saved state alone.
    if (kind != attributes) marknetworksaved(name);
    return true;
}

bool topenfile::browsebutton(const tbrowser& browse) {
    // Starts where the last browse or folder visit left off.
    const std::optional<std::string> chosen = browse(browserfolder);
    if (!chosen) return false;
    setname(*chosen);
    std::string folder = std::filesystem::path(*chosen).parent_path().string();
    // A bare file name with no folder gives "/" here.
    if (folder.empty() || folder.back() != '/') folder += '/';
    defaultfolder = folder;
    browserfolder = folder;
    putregstring("DefaultFolder", defaultfolder);
    return true;
}

}  // namespace gravlin
