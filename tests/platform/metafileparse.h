// A reader of enhanced (EMF) and placeable Windows (WMF) metafiles for the tests, written from
// the published record layouts and independent of the program's writer. It checks the file's
// structure and plays the records back into one line per figure, in the shape of the recording
// canvas's lines:
//   rectangle (l,t,r,b) | pen RRGGBB w psStyle pmMode plain|geometric | brush RRGGBB bsStyle
//   textout (x,y) "text" | background opaque RRGGBB|transparent | font "name" size RRGGBB BIUS
// Figures: line (x1,y1)-(x2,y2), rectangle, ellipse (l,t,r,b), roundrect (l,t,r,b) wxh,
// polygon (x,y) (x,y) ..., textout. Every fault found is added to problems.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gravlin::testing {

struct parsedemf {
    std::vector<int32_t> bounds, frame;  // left, top, right, bottom
    uint32_t signature = 0, version = 0, bytes = 0, records = 0;
    uint32_t handles = 0;
    uint32_t highesthandle = 0;  // the highest object handle the records use
    std::vector<int32_t> device, millimetres, micrometres;  // cx, cy
    std::vector<uint32_t> types;                            // every record's type, in order
    std::vector<std::string> figures;                       // played back
    std::vector<int32_t> textwidths;                        // the sum of each text's advances
    std::vector<std::string> problems;
};

parsedemf parseemf(const std::string& file);

struct parsedwmf {
    uint32_t key = 0;
    std::vector<int32_t> box;  // left, top, right, bottom
    uint32_t inch = 0, checksum = 0, computedchecksum = 0;
    uint32_t type = 0, headerwords = 0, version = 0, sizewords = 0, objects = 0, maxrecord = 0;
    std::vector<int32_t> windoworg, windowext;  // x, y
    std::vector<uint32_t> functions;            // every record's function, in order
    std::vector<std::string> figures;
    std::vector<std::string> textbytes;  // each text's bytes as stored
    uint32_t mostobjects = 0;            // the most slots the object table needed
    std::vector<std::string> problems;
};

parsedwmf parsewmf(const std::string& file);

}  // namespace gravlin::testing
