#include "SharedPrinter.h"

#include <QPrinter>

CSharedPrinter::CSharedPrinter() = default;
CSharedPrinter::~CSharedPrinter() = default;

QPrinter& CSharedPrinter::Get()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}
