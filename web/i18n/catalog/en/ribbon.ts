// Texts of the interface in English: ribbon tabs, groups and commands.

import type { MessageTable } from "../types";

export const ribbonTexts: MessageTable = {
  "ribbon.group.file": "File",
  "ribbon.group.add": "Add",
  "ribbon.group.monitoring": "Monitoring",
  "ribbon.organize": "Organize",
  "ribbon.asset": "Asset",
  "ribbon.liability": "Liability",
  "ribbon.goal": "Goal",
  "ribbon.refreshPrices": "Refresh prices",
  "ribbon.groupStatus": "{group} · {status}",
  "ribbon.group.edit": "Edit",
  "ribbon.group.portfolio": "Portfolio",
  "ribbon.group.preferences": "Preferences",
  "ribbon.group.privacy": "Privacy",
  "ribbon.group.grouping": "Grouping",
  "ribbon.group.gettingStarted": "Getting started",
  "ribbon.group.updates": "Updates",
  "ribbon.group.support": "Support",
  "ribbon.group.application": "Application",
  "ribbon.collapse": "Collapse ribbon",
  "ribbon.expand": "Expand ribbon",
  "ribbon.tabs": "Ribbon tabs",
  "ribbon.home": "Home",
  "ribbon.view": "View",
  "ribbon.help": "Help",
  "ribbon.properties": "Properties",
  "ribbon.operations": "Operations",
};
