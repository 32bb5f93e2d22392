// The three-dimensional export for the Mage viewer (a kinemage text file, started in the viewer)
// and the relation movie: one layout per relation, each rotated onto the previous one so that
// the picture changes as little as possible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gravlin {

class smatrix;
class tivec;

// ---- Starting another program ------------------------------------------------------------------

// Starts an outside program. platform/ installs the real one; until then, and in tests that
// install nothing, nothing starts.
class tprogramstarter {
public:
    tprogramstarter() = default;
    tprogramstarter(const tprogramstarter&) = delete;
    tprogramstarter& operator=(const tprogramstarter&) = delete;
    virtual ~tprogramstarter();

    // Starts the program file program with arguments (each passed as it is, never through a
    // shell) in the working folder folder. True when it was started.
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder) = 0;
};

// The installed starter (null when none).
tprogramstarter* programstarter();
// Installs starter for the rest of the program, or none again when null; the caller keeps
// ownership and must install null before it ends.
void installprogramstarter(tprogramstarter* starter);

// Show modes of launchprogram.
constexpr int32_t shownormal = 1;
constexpr int32_t showmaximized = 3;

// Starts program with parameters as one argument (none when empty) in folder. The program name
// is resolved as the file names the user gives (letter-case fallback, "\" as a separator) and
// made absolute against the current folder, so no search path is consulted. show is accepted
// for the platforms that have window modes. The outcome is not examined.
void launchprogram(const std::string& program, const std::string& parameters,
                   const std::string& folder, int32_t show);

// ---- Kinemage ------------------------------------------------------------------------------------

// The file exporttomage writes into the current folder.
inline constexpr const char* kinemagefile = "FromGravlin.kin";

// Writes the kinemage of the adjacency adj (rows 1..adj.nr by columns 1..adj.nc) over the
// points crd (rows with 3 columns, row labels naming them) to fn, UTF-8 with CRLF: header,
// balls, labels and ties (@vectorlist for a symmetric adj, one line pair per i < j; otherwise
// @arrowlist, one pair per arc). All coordinates are rescaled together onto 0..9 (4.5 when they
// are all equal). Braces in labels are written as parentheses. When crd has adj.nr + adj.nc
// rows, column j's point is row adj.nr + j. Returns errorcode after closing (the I/O result
// when fn cannot be created, with the error box).
int32_t writekinemage(const std::string& fn, smatrix& adj, smatrix& crd);

// The Mage command: no nodes shows "You need to load a network first. <sigh>" and ends with
// errorcode 1. Otherwise the positions are refined in three dimensions, the available nodes and
// ties written to FromGravlin.kin and the viewer (mageprogram) started on it in the current
// folder. A file that cannot be written starts nothing and leaves errorcode non-zero. No node
// moves; the layout tolerances stay as the refinement set them.
void exporttomage();

// ---- The relation movie --------------------------------------------------------------------------

// For each relation number listed in rels (positions 1..rels.n): the first refines the current
// positions as the active ties stand, each later one activates the living ties of its relation
// above 0, refines the previous layout and is rotated onto it; the network is moved and drawn
// after each step, and the layouts are listed into "test.txt" in the current folder, which the
// host then shows. currentrel ends at the last relation. An empty list does nothing; a listing
// file that cannot be created (error box) ends the movie before anything moves.
void relationmovie(const tivec& rels);

}  // namespace gravlin
