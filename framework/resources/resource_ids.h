/* Resource ids every deliverable shares, defined once for the resource
 * scripts (which include this file) and the framework's code (through
 * framework/resources.h). Plain #defines, so the resource compiler reads them. */
#ifndef CORVANE_RESOURCE_IDS_H
#define CORVANE_RESOURCE_IDS_H

#define PIPL_ID 16000
#define REGISTRATION_LIST_ID 16000 /* string list: 16001 category, 16002 title */
#define ABOUT_DIALOG_ID 16050
#define ERROR_LIST_ID 16050
#define ERROR_DIALOG_ID 16051
#define MAIN_DIALOG_ID 16100
#define OLDER_MAIN_DIALOG_ID 16000 /* the main dialog of weightclamp, hubtug, sagline */
#define FILL_DIALOG_ID 16200       /* Fill/Stroke Options (tiergrow: 16150) */
#define SECOND_SUB_DIALOG_ID 16300
#define THIRD_SUB_DIALOG_ID 16400
#define FOURTH_SUB_DIALOG_ID 16500

#endif
