// The seams through which the shell reaches the modules that plug into it: the data-file
// reader and writer, the options store, the calculation, the view tables, the export,
// the two list files, the windows of the editor, options, about, print and export
// dialogs, and the program's shutdown. ShellServices.cpp wires each to its module (the
// windows not yet in the program to stand-ins that do nothing); tests install fakes with
// InstallShellServices.
#pragma once

#include <functional>
#include <string>

#include "ListFile.h"
#include "MDisplay.h"
#include "MExport.h"

class QWidget;

namespace app {

using views::ExportOutcome;

struct ShellServices {
    // Data file (DataLoad): true when read, false when a reader refused the file; other
    // failures raise halvo::Error. The flag lets an old-format reader warn about units.
    std::function<bool(const std::string& path, bool showLegacyWarning)> OpenDataFile;
    // Data file (DataWrite) in the current format, replacing the file.
    std::function<bool(const std::string& path)> SaveDataFile;

    // Options and units in the settings store (OptionsRead, OptionsWrite).
    std::function<void()> ReadOptions;
    std::function<void()> WriteOptions;

    // The unit and channel tables for the units just read (InitialiseChannels).
    std::function<void()> InitialiseChannels;
    // The suspension records back to their defaults (InitialiseData).
    std::function<void()> InitialiseData;
    // CalculateSuspension: reports its own failure and leaves Setup.Calculated False.
    std::function<void()> Calculate;

    // DisplayView: the table of a grid view (1 to 10 and 12), the text of the report
    // (view 11) or the plot's series (view 14); the 3-D view paints its own pane.
    std::function<views::ViewContent(int viewType, int viewSubType, int viewVariable, int wheelIdx,
                                     int rackIdx)>
        BuildViewTable;
    // Export: reports its own failure, and says whether the file was written.
    std::function<ExportOutcome(int exportType, const std::string& path, bool batch)> RunExport;

    // The custom channel list and the custom view list in the Settings folder; the old
    // path is the program folder's copy, taken over once. A read says whether the run may
    // write the list at its end.
    using ReadList =
        std::function<views::ListWrite(const std::string& oldPath, const std::string& path)>;
    ReadList ReadCustomChannelList;
    std::function<void(const std::string& path)> WriteCustomChannelList;
    ReadList ReadCustomViewList;
    std::function<void(const std::string& path)> WriteCustomViewList;

    // Windows built elsewhere; each takes the main window as its owner.
    std::function<void(QWidget* owner)> ShowSplash;          // frmAbout.Load 2000, not dismissable
    std::function<void(QWidget* owner)> ShowAbout;           // frmAbout.Load 0, dismissable
    std::function<void(QWidget* owner)> ShowEditor;          // frmEditGeometry, modeless
    std::function<void(QWidget* owner)> ShowAdjust;          // frmAdjust, modeless
    std::function<void()> CloseEditor;                       // unload frmEditGeometry unapplied
    std::function<void()> CloseAdjust;                       // unload frmAdjust unapplied
    std::function<void(QWidget* owner)> ShowOptions;         // frmOptions, modal
    std::function<void(QWidget* owner)> ShowPrint;           // frmPrint, modal
    std::function<void(QWidget* owner)> ShowExportDialog;    // frmExport.Raise, modal
    std::function<void(QWidget* owner)> ShowCustomChannels;  // frmCustomChannels, modal
    std::function<void(QWidget* owner)> ExportDxf;           // File > Export > DXF Geometry
    // The program's shutdown (AppClose), which the main window's unload runs before it
    // keeps the recent files.
    std::function<void()> Shutdown;
};

// The services in use.
ShellServices& Services();

// Every module wired in, the windows too (WindowServices.cpp). The program without
// windows links its own: the modules without the windows.
ShellServices DefaultShellServices();

// The modules that need no window; every window service does nothing.
ShellServices CoreShellServices();

// Puts a whole set in place and returns the one it replaces.
ShellServices InstallShellServices(ShellServices services);

}  // namespace app
