// Radio buttons: the value is the index of the one marked item, which
// follows the cursor.
#pragma once

#include "platform/tv/cluster.h"

class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void MovedTo(int item) override;
  void Press(int item) override;
  void SetData(void* rec) override;
};
