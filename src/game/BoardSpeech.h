#pragma once
// The words a screen reader says of the board: a cell by its place and the
// picture it holds, a centre button by its place and the ways its turns go,
// a row's marker by the picture that belongs in the row.
#include <QString>

#include <vector>

class ImageList;
class TBtn;
class TCustBtn;
class TPnt;

// "Row 2, column 5: star", after the picture the cell holds now.
QString CellSpeech(const TPnt& cell, const ImageList& images);
// Names the frame of each cell after what the cell holds now.
void NameCells(const std::vector<TPnt*>& cells, const ImageList& images);

// "Ring at row 3, column 4"; its two turns named by the way each goes
// ("Turn anticlockwise" for the left button, as a rule) with the keys
// that make them.
void DescribeCentreButton(TCustBtn& button, const TBtn& centre);

// "star belongs in row 2".
QString RowMarkerSpeech(int row, const ImageList& images, int imageIndex);

// The label of the move count in the status bar.
QString MoveCountLabel();
