#pragma once
// What the menu needs of the garage's behaviour (Inventory), which sits on the garage panel:
// the menu asks it to fill its list each time the panel opens.
namespace Project::UI {

class InventoryPanel {
 public:
  virtual ~InventoryPanel() = default;
  // Builds the list of cars on the first opening in a scene, then brings the prices up to date.
  virtual void OnOpenInventory() = 0;
};

}  // namespace Project::UI
