#!/usr/bin/env python3
"""Writes the data of betweenness_bench: a 20,000-node Barabasi-Albert graph and its
betweenness by igraph.

Run once as  /usr/bin/python3 betweenness_bench.py  in this folder and check the two files in.
ba20000_edges.txt holds networkx.barabasi_albert_graph(20000, 3) (59,991 edges) as "u v" lines
with nodes numbered from 1, in networkx's edge order. ba20000_betweenness.txt holds, one line per
node, igraph's Graph.betweenness(directed=False) of the same graph (each unordered pair once).
"""
import igraph
import networkx

NODES = 20000
SEED = 2026


def main():
    ba = networkx.barabasi_albert_graph(NODES, 3, seed=SEED)
    edges = [(u + 1, v + 1) for u, v in ba.edges()]
    with open("ba20000_edges.txt", "w", newline="\n") as f:
        f.writelines(f"{u} {v}\n" for u, v in edges)
    g = igraph.Graph(n=NODES + 1, edges=edges, directed=False)
    values = g.betweenness(directed=False)
    with open("ba20000_betweenness.txt", "w", newline="\n") as f:
        f.writelines(f"{values[v]!r}\n" for v in range(1, NODES + 1))


main()
