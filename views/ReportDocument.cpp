/*
 * Records a report as a list of blocks for a later layout to place on pages. StartDoc opens the
 * list, the writing methods append to it in call order, and EndDoc closes it or KillDoc empties
 * it. Paragraphs and tables take a copy of the current style, so later style changes leave them as
 * written.
 */
#include "ReportDocument.h"

#include "Error.h"

namespace views {

void ReportDocument::SetOrientation(std::int32_t orientation) {
    // A stored value that names no orientation prints upright.
    orientation_ =
        orientation == kOrientationLandscape ? kOrientationLandscape : kOrientationPortrait;
    // Outside a document only the setting changes; inside one, the layout also needs a block to
    // know where the change falls.
    if (open_) {
        ReportBlock block;
        block.kind = BlockKind::Orientation;
        block.orientation = orientation_;
        blocks_.push_back(std::move(block));
    }
}

void ReportDocument::StartDoc() {
    blocks_.clear();
    // Kept apart because orientation_ may change again while the document is written.
    firstOrientation_ = orientation_;
    open_ = true;
    complete_ = false;
}

void ReportDocument::EndDoc() {
    RequireOpen();
    open_ = false;
    complete_ = true;
}

void ReportDocument::KillDoc() {
    blocks_.clear();
    open_ = false;
    complete_ = false;
}

void ReportDocument::AddStyle(const std::string& name) { styles_[name] = current_; }

void ReportDocument::ApplyStyle(const std::string& name) {
    const auto it = styles_.find(name);
    // The check comes before the assignment, so a failed call leaves the current style as it was.
    if (it == styles_.end()) {
        halvo::Raise(halvo::kErrInvalidCall, "ReportDocument.ApplyStyle");
    }
    current_ = it->second;
}

void ReportDocument::RequireOpen() const {
    if (!open_) {
        halvo::Raise(halvo::kErrInvalidCall, "ReportDocument");
    }
}

void ReportDocument::Paragraph(const std::string& text) {
    RequireOpen();
    ReportBlock block;
    block.kind = BlockKind::Paragraph;
    block.style = current_;
    block.text = text;
    blocks_.push_back(std::move(block));
}

void ReportDocument::RenderTable(const ResultTable& table) {
    RequireOpen();
    ReportBlock block;
    block.kind = BlockKind::Table;
    block.style = current_;
    // The block owns a copy, so the caller may change or destroy its table afterwards.
    block.table = std::make_shared<const ResultTable>(table);
    blocks_.push_back(std::move(block));
}

void ReportDocument::NewPage() {
    RequireOpen();
    ReportBlock block;
    block.kind = BlockKind::NewPage;
    blocks_.push_back(std::move(block));
}

void ReportDocument::DrawPlot(const PlotSeries& plot) {
    RequireOpen();
    ReportBlock block;
    block.kind = BlockKind::Plot;
    block.plot = std::make_shared<const PlotSeries>(plot);
    blocks_.push_back(std::move(block));
}

}  // namespace views
