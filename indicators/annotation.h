// Chart annotations: the abstract Attribute and its classes (trend lines,
// texts, news markers, pictures and their real-time forms), each reading
// and writing its record of the annotation file and hit-testing device
// points. The charting program sets the device points itself.
#pragma once

#include "indicators/indicator.h"
#include "platform/winmsg/window.h"

#include <cstddef>
#include <cstdint>

struct POINT {
    int x, y;
};

class AnnotPainter;
class PictureSource;
class TickerAttributes;

class PELMAR32_API Attribute {
public:
    Attribute() = default;
    Attribute(const Attribute&) = default;
    Attribute& operator=(const Attribute&) = default;
    virtual ~Attribute() = default;
    // Zero-filled blocks; null when memory runs out.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block);

protected:
    // The record after the type word; nonzero on success.
    virtual int Read(int handle);
    virtual int Write(int handle);

public:
    // Prices to their stored form and back (data class 1: over the reference
    // price, unless it is 0; 3: less the reference price; others unchanged).
    virtual void FactorPrices();
    virtual void UnfactorPrices();
    virtual void SetIndClass(int indicatorClass) { m_indClass = indicatorClass; }
    virtual void SetDataClass(int dataClass) { m_dataClass = dataClass; }
    virtual void SetRefPrice(float price) { m_refPrice = price; }
    virtual int GetIndClass() { return m_indClass; }
    virtual int isA() { return 0; }
    virtual RECT Extents() { return m_extents; }
    virtual int NumPoints() { return 1; }
    virtual int HitTest(unsigned flags, POINT& p);
    virtual POINT& Point(int i) = 0;
    virtual short& Date(int i) = 0;
    virtual float& Price(int i) = 0;
    // Draws at the device points (pictures: the caller's picture `id`,
    // stretched to the target's resolution when `stretch` is set).
    virtual void Draw(AnnotPainter* dc, PictureSource* module, unsigned short id, int stretch, int) = 0;
    // Draws inverting (the rubber band while dragging).
    virtual void DrawROP2(AnnotPainter* dc) = 0;
    virtual void Scale(RECT* r) = 0;
    virtual uint8_t GetVersion() { return m_version; }
    virtual void SetVersion(uint8_t version) { m_version = version; }
    virtual const char* Name() = 0;
    virtual int32_t& Time(int) { return m_time; }

    int GetDataClass() const { return m_dataClass; }
    float GetRefPrice() const { return m_refPrice; }

protected:
    float Factor(float price) const;
    float Unfactor(float price) const;

    short m_day = 0;
    float m_price = 0;
    float m_refPrice = 1.0f;
    int32_t m_indClass = 0;
    int32_t m_dataClass = 1;
    uint8_t m_version = 0;
    Attribute* m_next = nullptr;
    TickerAttributes* m_owner = nullptr;
    RECT m_extents{};
    int32_t m_time = 0;

    friend class TickerAttributes;
};

// Two anchors, device points P0 and P1; version 1 adds the auto-extend flag.
class PELMAR32_API TrendLine : public Attribute {
public:
    TrendLine();
    int isA() override { return 1; }
    int NumPoints() override { return 2; }
    // A vertical line hits within 5 pixels across, a horizontal one within 10
    // pixels between its ends, a sloped one by the two pairs of offsets.
    int HitTest(unsigned flags, POINT& p) override;
    POINT& Point(int i) override { return m_points[Anchor(i)]; }
    short& Date(int i) override { return m_days[Anchor(i)]; }
    float& Price(int i) override { return m_prices[Anchor(i)]; }
    void Draw(AnnotPainter* dc, PictureSource* module, unsigned short id, int stretch, int) override;
    void DrawROP2(AnnotPainter* dc) override;
    void Scale(RECT* r) override;
    const char* Name() override;
    void FactorPrices() override;
    void UnfactorPrices() override;
    virtual int GetAutoExtend() { return m_autoExtend; }
    virtual void SetAutoExtend(int on) { m_autoExtend = on; }

    // The bounding box of the two points as the extents (what drawing does).
    void Bound();

protected:
    int Read(int handle) override;
    int Write(int handle) override;
    static int Anchor(int i) { return i == 1 ? 1 : 0; }

    POINT m_points[2]{};
    short m_days[2]{};
    float m_prices[2]{};
    int m_height = 0;
    int m_autoExtend = 0;
};

// What texts and pictures share: one anchor, whatever the index, and a hit
// test of the extents (right and bottom edges outside).
class PELMAR32_API OneAnchorAttribute : public Attribute {
public:
    int HitTest(unsigned flags, POINT& p) override;
    POINT& Point(int) override { return m_point; }
    short& Date(int) override { return m_day; }
    float& Price(int) override { return m_price; }
    void Scale(RECT* r) override { m_extents = *r; }

protected:
    POINT m_point{};
};

// One anchor and at most 63 characters.
class PELMAR32_API Text : public OneAnchorAttribute {
public:
    int isA() override { return 2; }
    void Draw(AnnotPainter* dc, PictureSource* module, unsigned short id, int stretch, int) override;
    void DrawROP2(AnnotPainter* dc) override;
    const char* Name() override;
    // Appends the first character of s while fewer than 63 are held.
    virtual void AddChar(char* s);
    // Leaves the text as it is.
    virtual void Backspace();
    virtual void Delete();
    virtual const char* GetText() { return m_text; }
    virtual void SetText(const char* text);

protected:
    int Read(int handle) override;
    int Write(int handle) override;

    char m_text[64]{};
};

class PELMAR32_API News : public Text {
public:
    int isA() override { return 4; }
    const char* Name() override;
};

// A picture placed by its hot spot; its kind belongs to the charting program.
class PELMAR32_API Bitmap : public OneAnchorAttribute {
public:
    using BitmapDesc = int;
    int isA() override { return 3; }
    void Draw(AnnotPainter* dc, PictureSource* module, unsigned short id, int stretch, int) override;
    void DrawROP2(AnnotPainter*) override {}
    const char* Name() override;
    virtual void SetDesc(BitmapDesc desc) { m_desc = desc; }
    virtual BitmapDesc GetDesc() { return m_desc; }
    virtual void SetHotSpot(POINT hot) { m_hotSpot = hot; }
    virtual POINT GetHotSpot() { return m_hotSpot; }

protected:
    int Read(int handle) override;
    int Write(int handle) override;

    POINT m_hotSpot{};
    BitmapDesc m_desc = 0;
};

// The real-time forms live only in memory: their types are not registered.
class PELMAR32_API RTTrendLine : public TrendLine {
public:
    int isA() override { return 128; }
    const char* Name() override;
    int32_t& Time(int i) override { return m_times[Anchor(i)]; }

private:
    int32_t m_times[2]{};
};

class PELMAR32_API RTText : public Text {
public:
    int isA() override { return 129; }
    const char* Name() override;
};

class PELMAR32_API RTBitmap : public Bitmap {
public:
    int isA() override { return 130; }
    const char* Name() override;
};

// The classes' names, exported as data.
extern PELMAR32_API const char kTrendLineName[];
extern PELMAR32_API const char kTextName[];
extern PELMAR32_API const char kNewsName[];
extern PELMAR32_API const char kBitmapName[];
extern PELMAR32_API const char kRTTrendLineName[];
extern PELMAR32_API const char kRTTextName[];
extern PELMAR32_API const char kRTBitmapName[];
extern PELMAR32_API const char kRTNewsName[];
