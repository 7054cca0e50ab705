/*
 * Detaches a view on destruction and sends its first update through OnUpdate.
 */
#include "framework/CView.h"

#include "framework/CDocument.h"

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
