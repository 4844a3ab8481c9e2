// The printed report as it is written, before any page exists: paragraphs in named
// styles, result tables, page throws, orientation changes and plot boxes, in writing
// order, with the margins and the running line of the document. The print dialog keeps
// one for the life of the dialog, so the orientation outlives each document.
// Lengths are points (1/72 inch); margins are given in twips and kept in points.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MDisplayPlot.h"
#include "ResultTable.h"

namespace views {

inline constexpr std::int32_t kOrientationPortrait = 0;
inline constexpr std::int32_t kOrientationLandscape = 1;

inline constexpr double kPointsPerTwip = 1.0 / 20.0;

struct FontSpec {
    std::string name = "Arial";
    double sizePt = 8.0;
    bool bold = false;
};

// The attributes a named style captures. A paragraph with a line spacing of 0 is set
// close to the one before it: its space before is not given.
struct ParagraphStyle {
    FontSpec font;
    double spaceBeforePt = 0.0;
    double spaceAfterPt = 0.0;
    std::int32_t lineSpacing = 100;
};

// The margins of a page as it stands, points.
struct PageMargins {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// A moment of the running line, in local time.
struct ReportTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
};

enum class BlockKind { Paragraph, Table, NewPage, Orientation, Plot };

struct ReportBlock {
    BlockKind kind = BlockKind::Paragraph;
    ParagraphStyle style;  // Paragraph: the style applied when it was written
    std::string text;      // Paragraph: lines split at CR, LF or CR LF
    std::shared_ptr<const ResultTable> table;
    std::int32_t orientation = kOrientationPortrait;  // Orientation
    std::shared_ptr<const PlotSeries> plot;           // Plot: fills the rest of the page
};

class ReportDocument {
public:
    // The orientation of the pages started from now on; it stays between documents. Any
    // value but landscape is portrait.
    std::int32_t Orientation() const { return orientation_; }
    void SetOrientation(std::int32_t orientation);

    // A new document, empty; styles, margins and the running line stay as set.
    void StartDoc();
    // The document is complete and can be shown or printed.
    void EndDoc();
    // Drops the document in progress.
    void KillDoc();
    bool IsComplete() const { return complete_; }

    // The attributes that the next AddStyle captures and the next paragraph uses.
    ParagraphStyle& Current() { return current_; }
    void AddStyle(const std::string& name);
    // An unknown style raises 5.
    void ApplyStyle(const std::string& name);

    // Writing into an open document; outside one they raise 5.
    void Paragraph(const std::string& text);
    void RenderTable(const ResultTable& table);
    void NewPage();
    void DrawPlot(const PlotSeries& plot);

    // Left and right margins in twips; top and bottom stay an inch.
    void SetMarginLeft(std::int32_t twips) { marginLeft_ = twips * kPointsPerTwip; }
    void SetMarginRight(std::int32_t twips) { marginRight_ = twips * kPointsPerTwip; }
    double MarginLeft() const { return marginLeft_; }
    double MarginTop() const { return marginTop_; }
    double MarginRight() const { return marginRight_; }
    double MarginBottom() const { return marginBottom_; }
    PageMargins Margins() const { return {marginLeft_, marginTop_, marginRight_, marginBottom_}; }

    // The time the running line shows, taken once per report.
    void SetTime(const ReportTime& time) { time_ = time; }
    const ReportTime& Time() const { return time_; }

    // "left|centre|right"; "%d" stands for the page number.
    void SetRunningLine(const std::string& text) { runningLine_ = text; }
    const std::string& RunningLine() const { return runningLine_; }
    FontSpec& RunningLineFont() { return runningLineFont_; }
    const FontSpec& RunningLineFont() const { return runningLineFont_; }

    // The orientation of the first page: the one in force when the document started.
    std::int32_t FirstOrientation() const { return firstOrientation_; }
    const std::vector<ReportBlock>& Blocks() const { return blocks_; }

private:
    void RequireOpen() const;

    std::int32_t orientation_ = kOrientationPortrait;
    std::int32_t firstOrientation_ = kOrientationPortrait;
    bool open_ = false;
    bool complete_ = false;
    ParagraphStyle current_;
    std::map<std::string, ParagraphStyle> styles_;
    std::vector<ReportBlock> blocks_;
    double marginLeft_ = 72.0;
    double marginTop_ = 72.0;
    double marginRight_ = 72.0;
    double marginBottom_ = 72.0;
    ReportTime time_;
    std::string runningLine_;
    FontSpec runningLineFont_;
};

}  // namespace views
