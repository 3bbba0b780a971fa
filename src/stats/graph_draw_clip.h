// The marks of a clipped graph: a small triangle inside the frame, pointing at
// the edge, where samples lie beyond the top or the bottom of the value axis.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

class wxDC;
class vlksgpGraph;

// Mark size in pixels: half the base width and the height of a triangle.
constexpr int kClipMarkHalfWidth = 4;
constexpr int kClipMarkHeight = 6;

// `above`/`below`: sorted plot columns with points beyond the frame.
void DrawClipMarks(const vlksgpGraph& graph, wxDC& dc, const wxPoint& origin,
                   const std::vector<int>& above, const std::vector<int>& below);
