#pragma once

#include <memory>

class QPrinter;

// The program's one printer, whose settings Print, Print Preview and Print
// Setup share. It is made on first use: making a printer loads the print
// system's libraries and asks its server for printers, which no start
// should wait for.
class CSharedPrinter
{
public:
    CSharedPrinter();
    ~CSharedPrinter();
    CSharedPrinter(const CSharedPrinter&) = delete;
    CSharedPrinter& operator=(const CSharedPrinter&) = delete;

    QPrinter& Get();

private:
    std::unique_ptr<QPrinter> m_pPrinter;
};
