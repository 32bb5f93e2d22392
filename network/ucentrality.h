// Node centralities of the available network stored as node attributes: degree, betweenness,
// closeness (distance sums), harmonic closeness, eigenvector and 2-local eigenvector for the
// symmetrised network, their in and out versions for the directed one, and length betweenness.
// The shared sweeps and eigenvector routines are public for the batch commands.
#pragma once

#include <cstdint>

namespace gravlin {

class tadjlist;
class tlongrun;
class timat;
class tprogressbar;
class tsvec;

// Brandes' scheme, one breadth-first search per source over adj's rows (a duplicate alter is a
// second arc: it counts again in the path counts). bet, dist and harm are sized to adj.nr;
// bet[w] := the dependencies of every source other than w, summed into the Single cell per
// source (not halved); dist[s] := the sum of the distances from s, infdist for each node s
// does not reach; harm[s] := the sum of their reciprocals. A bar gets its position at its
// minimum and maximum n, steps by 500 every 500 sources and ends at its maximum. The searches
// run as a source sweep on every core, the sums identical to the serial ones bit for bit; the
// bar and run (nullable) hear of each source on the calling thread. False, with the
// vectors untouched, when run asks to stop. O(n (n + arcs)).
bool centralitysweep(const tadjlist& adj, tsvec& bet, tsvec& dist, float infdist,
                     tprogressbar* bar, tsvec& harm, tlongrun* run = nullptr);

// The same over the arcs: for every pair s, t, outdist[s] and indist[t] grow by the distance
// from s to t (infdist when t is not reached), outharm[s] and inharm[t] by its reciprocal.
bool directedcentralitysweep(const tadjlist& adj, tsvec& bet, tsvec& outdist, float infdist,
                             tprogressbar* bar, tsvec& inharm, tsvec& outharm, tsvec& indist,
                             tlongrun* run = nullptr);

// The leading eigenvector of adj by power iteration from all ones (tol <= 0 means 1e-7), in
// Extended, stored into ev (sized to adj.nr) as Single. A length of 1e-7 or less gives
// eigenvalue 0 and every cell 1E38. When maxit steps end unconverged the iteration is run again
// on A + I (same eigenvectors, but it settles where A's iterates alternate, as on every
// bipartite graph); when that converges its vector is kept and eigenvalue := its length - 1,
// otherwise the last iterate of A stands. errorcode 1 (and false) for eigenvalue 0 or an
// unconverged result, else 0. run (nullable) hears of every step of both iterations; when it
// asks to stop, ev is not the result and the answer is false.
bool eigenvectorcentrality(const tadjlist& adj, tsvec& ev, long double& eigenvalue, float tol,
                           int32_t maxit, tlongrun* run = nullptr);

// v (sized to adj.nr) := the number of walks of length k from each node: all ones, then k times
// each node the sum of the values of its alters. False when v cannot be sized.
bool localeigenvector(const tadjlist& adj, tsvec& v, int32_t k);

// The sum over ordered pairs (i, j), neither of them k, with dminus[i, j] > 0 of
// (dminus[i, j] - d[i, j]) / dminus[i, j], row by row, in Extended. O(n^2).
float distanceincrease(const timat& dminus, const timat& d, int32_t k);

// The undirected centralities of the available nodes as "Degree", "Betweenness" (halved),
// "Closeness", "HarmonicCloseness", "Eigenvector" and "2-Local Eigenvector" through the row map
// ("-999" elsewhere). infdist is the distance of an unreachable pair, the node count when
// negative. The sweep and the power iterations run in the window's command run (progress
// "Centrality: NN%", then "Eigenvector: NN%" of the most steps, events let through, Stop).
// Answers whether it stored them: a stopped run stores nothing, and one that cannot get its
// memory shows the memory message and stores nothing.
bool undirectedcentrality(tprogressbar* bar, int32_t infdist);

// The directed centralities: "Indegree", "OutDegree", "In2Local", "Out2Local",
// "Betweenness-Dir", "InCloseness", "OutCloseness", "InHarmonicCloseness",
// "OutHarmonicCloseness", then "InEigenVector" and "OutEigenVector" each only for a positive
// eigenvalue (the power iterations warn when they do not converge). Runs, answers, stops and
// fails as undirectedcentrality.
bool directedcentrality(tprogressbar* bar, int32_t infdist);

// lb (sized to adj.nr) := the length betweenness of every node of the symmetric list adj: for
// node k, distanceincrease of the distances without k's ties against those with them
// (unreachable pairs counting as adj.nr). A source from which no shortest path passes through
// k adds only exact zeros, so only the other sources are searched; the sum is the same, bit
// for bit. False when a distance matrix or copy cannot be made. run (nullable) hears of every
// node k; when it asks to stop, lb is left half made and the result is false. At most
// O(n^2 (n + arcs)).
bool lengthbetweennessof(const tadjlist& adj, tsvec& lb, tlongrun* run = nullptr);

// "Length Betweenness" of each available node k: distanceincrease of the distances without k's
// ties against those with them (lengthbetweennessof), through the row map. Shows the Stop
// dialog with the progress over the nodes; a run stopped there stores nothing. When the
// distance table cannot be had: the memory message and nothing stored.
void lengthbetweenness();

}  // namespace gravlin
