// CMarketDataDlg (template 122, "Market Data Maintenance"): a market's daily
// record one business day at a time, the index ticker's open, high, low and
// close beside the market's breadth. Each day is stored as the user leaves
// it: the breadth into the market's breadth file at once, the prices into a
// scratch copy of the index ticker that OK saves over its data file.
#pragma once

#include "ui/dialog.h"

#include <memory>
#include <string>

struct BreadthRequest;
struct tagMarketData;
struct tagPriceData;
class CTOVDateEdit;
class CTOVNumEdit;
class Market;
class QGroupBox;
class QPushButton;
class TempTicker;

class CMarketDataDlg : public CDialog {
public:
    enum : int {
        IDC_COMPUTE = 1118,
        IDC_PREVIOUS_DAY = 1121,
        IDC_NEXT_DAY = 1122,
        IDC_DATE = 1123,
        IDC_OPEN = 1126,       // then high, low and close
        IDC_ADVANCES = 1131,   // then declines, unchanged, total issues, new highs and new lows
        IDC_UP_VOLUME = 1137,  // then down, unchanged and total volume
        IDC_PRICE_BOX = 1143,
        IDC_BREADTH_BOX = 1144,
    };

    CMarketDataDlg(int writable, const char* symbol, BreadthRequest* request, QWidget* parent);
    ~CMarketDataDlg() override;

    // DoModal: 1 OK, 2 Cancel (at once when the market or the copy cannot be
    // opened), 1165 the Market Breadth Builder was confirmed for this market.
    // False when the market or the copy could not be opened.
    bool OnInitDialog() override { return opened_; }

    // Stores the day shown under the date it was shown for; false (the
    // reason shown) when the prices do not hold together.
    bool StoreDay();
    // Shows business day `day`, held between the first dates and today.
    void MoveTo(int day);
    void done(int result) override;
    void accept() override;

private:
    bool OpenFiles();
    void ShowDay();
    void Compute();
    void AskEndOfDay();
    // What closing does: saves the copy after OK and carries the latest
    // days into the last dates (of every market sharing the breadth).
    void Finish(bool ok);

    std::string symbol_, index_, description_;
    BreadthRequest* request_;
    int writable_;
    bool opened_ = false, finished_ = false, askEndOfDay_ = false, download_ = false;
    short day_ = 0;
    short marketInterday_ = 0, copyInterday_ = 0;  // at opening
    short marketLast_ = 0, copyLast_ = 0;          // at opening
    short latestBreadth_ = 0, latestPrice_ = 0;    // the latest days stored with figures
    std::unique_ptr<Market> market_;
    std::unique_ptr<TempTicker> copy_;

    CTOVDateEdit* date_;
    CTOVNumEdit* prices_[4];
    CTOVNumEdit* counts_[6];
    CTOVNumEdit* volumes_[4];
    QGroupBox* priceBox_;
    QGroupBox* breadthBox_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* compute_;
};
