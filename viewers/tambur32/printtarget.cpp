// The PDF print folder.
#include "viewers/tambur32/printtarget.h"

#include <QDir>
#include <QPrinter>

#include <unistd.h>

// Sends the printer's output to a numbered PDF; the count rises only once the folder is accepted,
// so process 812's second job writes print-812-2.pdf.
bool PrintToFolder(QPrinter& printer) {
    static int jobs = 0;
    QString folder = qEnvironmentVariable("TOV_PRINT_TO");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    QString name = QString("print-%1-%2.pdf").arg(getpid()).arg(++jobs);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(name));
    return true;
}
