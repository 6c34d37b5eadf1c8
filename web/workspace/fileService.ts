// The file service the lifecycle flows use in the application: web/files.

import {
  changeFilePassword,
  clearFileEncryptionSession,
  disableFileEncryption,
  enableFileEncryption,
  openEncryptedWithPassword,
  openRecentVoreviFile,
  openVoreviFileAtPath,
  openVoreviFileWithDialog,
  refreshRecentFiles,
  rememberRecentFile,
  writeDocumentToFile,
  writeDocumentToNewFile,
} from "../files";
import type { LifecycleFileService } from "./lifecycle";

export const applicationFileService: LifecycleFileService = Object.freeze({
  openVoreviFileWithDialog,
  openRecentVoreviFile,
  openVoreviFileAtPath,
  writeDocumentToFile,
  writeDocumentToNewFile,
  clearFileEncryptionSession,
  rememberRecentFile,
  refreshRecentFiles,
  openEncryptedWithPassword,
  enableFileEncryption,
  changeFilePassword,
  disableFileEncryption,
});
